/*
 * Static functions over one per-app state. A GPU's benchmark score, weighed against the display's
 * pixels, gives the default level. A level is then applied in two layers: the `Apply` calls record
 * it as the player's choice and pass it on to the `Force` calls, which pick the level's row, store
 * it as the current one and set the engine's quality. The adaptation calls the `Force` layer
 * directly, so the recorded choice survives it. Setters end by raising `changed`, after the state
 * is complete, so listeners can read it back at once.
 */
#include "game/ui/settings/graphics/custom_graphics_setup.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/input/device.h"
#include "engine/render/display.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "game/ui/settings/graphics/adaptive_graphics.h"

namespace torvane {
namespace {

constexpr int kFallbackLevel = 1;
constexpr int kUsualFrameRate = 60;
constexpr int kLowestFrameRate = 30;
constexpr float kLowestSafeScale = 0.1f;
constexpr int kUnknownScore = GPUBenchmarkResultsInfo::kUnknownScore;

/// The graphics setup of the whole app: the table of custom settings, the player's own, the benchmark's score and the
/// adaptation to the frame rate.
struct GraphicsState {
  // Must stay ahead of `rows`, whose initializer reads it: members are initialized in the order of
  // their declaration.
  Shared<CustomGraphicsSettingsInfo> _customSettingsConfig =
      FindGraphicsAsset("CustomGraphicsConfig").As<CustomGraphicsSettingsInfo>();
  std::optional<GraphicsUserSetup> _userGraphicsSetup;
  /// The adaptation lowers a level's resolution for good, so the rows are copies.
  std::vector<CustomGraphicsSetiings> rows =
      _customSettingsConfig ? _customSettingsConfig->Graphics : std::vector<CustomGraphicsSetiings>();
  // Stands in for a row while `currentRow` is empty, which it is until a level has been forced by
  // its number.
  CustomGraphicsSetiings defaultRow;
  std::optional<size_t> currentRow;
  int _safeScreenResolution = 100;
  // Holds the score and not the level, because the level also depends on the display's size and is
  // worked out anew on each call.
  int _cahcedBenchResult = kUnknownScore;
  AdaptiveGraphicsOnLevels _adaptiveGraphicsOnLevelsManager;
  Event<> changed;
};

PerApp<GraphicsState> state;

// Creates a setup with the defaults if there is none, so a setter called early makes the live
// setup present from then on.
GraphicsUserSetup& LiveSetup() {
  return state->_userGraphicsSetup ? *state->_userGraphicsSetup : state->_userGraphicsSetup.emplace();
}

// Taking the shorter side gives the same answer in portrait and landscape.
int ShorterSide() { return std::min(Screen::Width(), Screen::Height()); }

/// A Mali GPU's score from the table that goes by core counts, or else `score`.
int RefineMaliScore(int score, const std::string& gpuVendor, const std::string& gpuName) {
  const std::string realName = MobileDeviceDetector::GetRealGpuName(gpuName, Device::Model(), Device::Model());
  LogInfo("Mali real GPU name:{}", realName);
  const auto table = FindGraphicsAsset("3DMark_Results_OnlyMali_WithCores").As<GPUBenchmarkResultsInfo>();
  if (!table) return score;
  // The device table's name goes first, since it may carry the core count. The driver's name
  // follows with its spelling changed, so that "Mali-G78 MC14" is looked up as "Mali-G78 MP14".
  for (const std::string& name : {realName, Replace(gpuName, "MC", "MP")}) {
    if (const int found = table->GetGraphicsScore(gpuVendor, name); found != kUnknownScore) return found;
  }
  return score;
}

}  // namespace

Event<>& CustomGraphicsSetup::OnGraphicsSettingsChanged() { return state->changed; }

GraphicsUserSetup CustomGraphicsSetup::GetDefaultsGraphicsUserSetup() {
  // The guard reads the log's state before the next line turns it on, and puts it back on every
  // way out.
  const ScopeGuard restoreLog([wasEnabled = IsLogEnabled()] { SetLogEnabled(wasEnabled); });
  SetLogEnabled(true);
  const int level = GetDefaultsSettingsOnThisGPU();
  return GraphicsUserSetup(level == kNoLevel ? kFallbackLevel : level);
}

int CustomGraphicsSetup::GetDefaultsSettingsOnThisGPU(std::string gpuVendor, std::string gpuName) {
  // Once a score is cached it answers for any arguments, and no table is loaded.
  if (state->_cahcedBenchResult != kUnknownScore)
    return GetGraphicsQualityBasedOnBenchResult(state->_cahcedBenchResult);
  const auto table = FindGraphicsAsset("3DMark_Results").As<GPUBenchmarkResultsInfo>();
  if (!table) {
    if (state->_customSettingsConfig) state->_cahcedBenchResult = 0;
    return kNoLevel;
  }

  if (gpuVendor.empty()) gpuVendor = Display::Info().vendor;
  if (gpuName.empty()) gpuName = Display::Info().name;
  int score = table->GetGraphicsScore(gpuVendor, gpuName);
  // The general table's score is passed along as the fallback, so a miss in the Mali table loses
  // nothing.
  if (gpuName.find("Mali") != std::string::npos) score = RefineMaliScore(score, gpuVendor, gpuName);
  if (score == kUnknownScore) {
    // Usual on a desktop, since the tables list phones.
    LogWarning("Can't find this GPU:{}", gpuName);
    // A miss isn't cached, so the next call searches again.
    return kNoLevel;
  }
  state->_cahcedBenchResult = score;
  return GetGraphicsQualityBasedOnBenchResult(score);
}

int CustomGraphicsSetup::GetGraphicsQualityBasedOnBenchResult(int graphicsScore) {
  if (state->rows.empty()) return kFallbackLevel;
  // At least 1, so that a display of under 1000 pixels doesn't cause a division by zero.
  const int kilopixels = std::max(Screen::Width() * Screen::Height() / 1000, 1);
  const float density = static_cast<float>(graphicsScore) / static_cast<float>(kilopixels);
  // Walks down from the top to the first row whose score is below the density, so the rows must
  // ascend by score. On 1920x1080 (2073 kilopixels) a score of 4146 has a density of 2; with row
  // scores of 0, 1 and 3 it passes over level 2 and stops at 1. A score equal to the row's isn't
  // enough, and level 0 takes whatever is left.
  int level = static_cast<int>(state->rows.size()) - 1;
  while (level > 0 && state->rows[level].GraphicsScore >= density) --level;
  LogInfo("{}{} have {} Graphics Quality", Display::Info().vendor, Display::Info().name, level);
  LogInfo("Computed Result: {:.7g}", density);
  return level;
}

// The offset lets the player go above the recommended level. The sum isn't held to the number of
// levels there are; the settings button wraps its level to that number before comparing.
int CustomGraphicsSetup::GetMaximumGraphicsQualityOnThisDevice() {
  if (!state->_customSettingsConfig) return 0;
  const int level = GetDefaultsSettingsOnThisGPU();
  return (level == kNoLevel ? kFallbackLevel : level) + state->_customSettingsConfig->HigherGraphicsOffset;
}

void CustomGraphicsSetup::ApplyUserGraphicsSetup(const GraphicsUserSetup& userGraphics) {
  // Stored before the level is applied, because the next call clamps the level inside the live
  // copy and reads its adaptation flag.
  state->_userGraphicsSetup = userGraphics;
  Application::Current().targetFrameRate = kUsualFrameRate;
  ApplyCustomAndDefaultGraphics(userGraphics.GraphicsQuality);
}

void CustomGraphicsSetup::ApplyCustomAndDefaultGraphics(int level) {
  GraphicsUserSetup& setup = LiveSetup();
  int highest = QualitySettings::LevelCount() - 1;
  // The adaptation has a top level of its own. With 6 levels and a top of 3, a request for 5
  // becomes 3 while it is on, and stays 5 while it is off.
  if (setup.UseAdaptiveGraphics)
    highest = std::min(highest, state->_adaptiveGraphicsOnLevelsManager.Config()->HighLevelQuality);
  setup.GraphicsQuality = std::clamp(level, 0, highest);
  ForceCustomAndDefaultGraphics(setup.GraphicsQuality);
  // Forcing a level raises nothing when the settings table is absent, so this is what tells
  // listeners of the new choice then.
  state->changed.Raise();
}

void CustomGraphicsSetup::ForceCustomAndDefaultGraphics(int defaultGraphicsLevel) {
  if (!state->_customSettingsConfig) return;
  // A copy, because the other overload assigns its argument to the current row. The index has to
  // move before that call, or this level's settings would overwrite those of the level applied
  // before.
  const CustomGraphicsSetiings row = At(state->rows, defaultGraphicsLevel);
  state->currentRow = defaultGraphicsLevel;
  ForceCustomAndDefaultGraphics(row, defaultGraphicsLevel);
}

// Whatever row is passed replaces the current one in `rows`, so an altered row stays altered when
// its level is chosen again.
void CustomGraphicsSetup::ForceCustomAndDefaultGraphics(const CustomGraphicsSetiings& customSettings,
                                                        int defaultGraphicsLevel) {
  if (!state->_customSettingsConfig) return;
  (state->currentRow ? state->rows[*state->currentRow] : state->defaultRow) = customSettings;
  state->_safeScreenResolution = customSettings.Safe_Render_Resolution;
  QualitySettings::SetQualityLevel(std::clamp(defaultGraphicsLevel, 0, QualitySettings::LevelCount() - 1));
  QualitySettings::SetShaderLevelOfDetail(customSettings.LODShader);
  state->changed.Raise();
}

void CustomGraphicsSetup::SetActivateAdaptiveGraphics(bool isActive) {
  LiveSetup().UseAdaptiveGraphics = isActive;
  // The flag is set first because applying reads it: this brings the level under the adaptation's
  // top and makes the level now in use the player's choice. Turning the adaptation off leaves the
  // level where it is.
  if (isActive) ApplyCustomAndDefaultGraphics(QualitySettings::QualityLevel());
  state->changed.Raise();
}

void CustomGraphicsSetup::SetOffsetTargetFrameRate(int stepFrameRate) {
  int& rate = LiveSetup().TargetFrameRate;
  // The upper bound is raised to 30 if the display reports less, since `std::clamp` needs ordered
  // bounds. At 60 Hz, a step of 10 from 60 stays at 60, and a step of -10 from 30 stays at 30.
  rate = std::clamp(rate + stepFrameRate, kLowestFrameRate, std::max(Display::RefreshRate(), kLowestFrameRate));
  Application::Current().targetFrameRate = rate;
  state->changed.Raise();
}

void CustomGraphicsSetup::ChangeStaticResolutionWithStep(float stepResolution) {
  if (!state->_customSettingsConfig) return;
  float& scale = LiveSetup().UserResolutionScale;
  // The lower bound lies between 0.1 and 1, so the bounds are in order. Just the stored number
  // changes here; listeners learn of it through the event.
  scale = std::clamp(scale + stepResolution, GetSafeScaleResolution(), 1.0f);
  state->changed.Raise();
}

// Until a level has been chosen, the level in use counts as the choice.
int CustomGraphicsSetup::GetUserGraphicsQualityLevel() {
  const int chosen =
      state->_userGraphicsSetup ? state->_userGraphicsSetup->GraphicsQuality : GraphicsUserSetup::kNotChosen;
  return chosen == GraphicsUserSetup::kNotChosen ? QualitySettings::QualityLevel() : chosen;
}

const std::optional<GraphicsUserSetup>& CustomGraphicsSetup::GetCurrentGraphicsUserSetup() {
  return state->_userGraphicsSetup;
}

const CustomGraphicsSetiings& CustomGraphicsSetup::GetCurrentCustomGraphics() {
  return state->currentRow ? state->rows[*state->currentRow] : state->defaultRow;
}

AdaptiveGraphicsOnLevels& CustomGraphicsSetup::GetAdaptiveGraphicsOnLevels() {
  return state->_adaptiveGraphicsOnLevelsManager;
}

Shared<CustomGraphicsSettingsInfo> CustomGraphicsSetup::GetCustomGraphicsConfig() {
  return state->_customSettingsConfig;
}

// A display smaller than the safe resolution is its own limit: with 720 pixels and a safe value of
// 1080 this gives 720, a share of 1.
int CustomGraphicsSetup::GetSafeRenderResolution() { return std::min(ShorterSide(), state->_safeScreenResolution); }

float CustomGraphicsSetup::GetSafeScaleResolution() {
  const float share = static_cast<float>(GetSafeRenderResolution()) / static_cast<float>(ShorterSide());
  // With a shorter side of 1080, a safe value of 540 gives 0.5, while 100 gives about 0.09 and is
  // raised to 0.1.
  return std::clamp(share, kLowestSafeScale, 1.0f);
}

}  // namespace torvane
