/*
 * Turns frame times into a verdict on the graphics quality. The counter component collects frame
 * times while enabled; on disable it hands their median rate to the shared
 * `AdaptiveGraphicsOnLevels`, and on the next enable it has that object judge the rates gathered
 * so far. A verdict needs a full window of rates. A change of level or resolution empties the
 * window, so that rates from the old settings don't count against the new ones.
 */
#include "game/ui/settings/graphics/adaptive_graphics.h"

#include <algorithm>
#include <numeric>

#include "engine/async/time.h"
#include "engine/base/log.h"
#include "engine/render/quality_settings.h"
#include "engine/serial/archive.h"
#include "game/ui/settings/graphics/custom_graphics_setup.h"

namespace torvane {
namespace {

// `values` must not be empty, or this divides by zero; both callers check that first.
template <class Values>
float Mean(const Values& values) {
  return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

}  // namespace

TORVANE_TYPE(AdaptiveGraphicsFPSCounter);

AdaptiveGraphicsOnLevels::AdaptiveGraphicsOnLevels()
    : _config(FindGraphicsAsset("AdaptiveGraphicsOnLevelsConfig").As<AdaptiveGraphicsOnLevelsInfo>()) {}

// Keeps a sliding window: with a count of 3, the fourth rate pushes out the first. The emptiness
// test keeps a count of 0 from popping an empty deque.
void AdaptiveGraphicsOnLevels::PushLastLevelAvgFPS(float avgFPSLevel) {
  if (!_lastLevelAvgFPS.empty() && std::ssize(_lastLevelAvgFPS) >= _config->LevelsCountCheck)
    _lastLevelAvgFPS.pop_front();
  _lastLevelAvgFPS.push_back(avgFPSLevel);
}

ChangeGraphicsState AdaptiveGraphicsOnLevels::GetGraphicsChangeState() const {
  if (_lastLevelAvgFPS.empty() || std::ssize(_lastLevelAvgFPS) < _config->LevelsCountCheck)
    return ChangeGraphicsState::Keep;
  std::string rates;
  for (const float rate : _lastLevelAvgFPS) rates += fmt::format("{:.7g}, ", rate);
  LogInfo("AutoGraphics: FPS queue - {}", rates);

  const float average = Mean(_lastLevelAvgFPS);
  // With bounds of 55 for up and 40 for down, an average of 58 raises and 35 lowers, while 45, or
  // exactly 55 or 40, keeps things as they are.
  if (average > static_cast<float>(_config->MinAvgFPSToUpgrade)) return ChangeGraphicsState::NeedUp;
  return average < static_cast<float>(_config->MaxAvgFPSToDowngrade) ? ChangeGraphicsState::NeedDown
                                                                     : ChangeGraphicsState::Keep;
}

bool AdaptiveGraphicsOnLevels::NotifyAndTryChangeGraphicsLevel() {
  const std::optional<GraphicsUserSetup>& setup = CustomGraphicsSetup::GetCurrentGraphicsUserSetup();
  if (!setup || !setup->UseAdaptiveGraphics) return false;
  const ChangeGraphicsState state = GetGraphicsChangeState();
  LogInfo("Auto graphics:{}", state);
  if (state == ChangeGraphicsState::NeedUp) return TryRaise();
  return state == ChangeGraphicsState::NeedDown && TryLower();
}

// Goes up one level at a time through the forcing call, which leaves the stored choice alone, so
// that it can still serve as the ceiling next time.
bool AdaptiveGraphicsOnLevels::TryRaise() {
  _lastLevelAvgFPS.clear();
  const int level = QualitySettings::QualityLevel();
  if (level == CustomGraphicsSetup::GetUserGraphicsQualityLevel()) return false;
  CustomGraphicsSetup::ForceCustomAndDefaultGraphics(std::clamp(level + 1, 0, _config->HighLevelQuality));
  return true;
}

bool AdaptiveGraphicsOnLevels::TryLower() {
  const int level = QualitySettings::QualityLevel();
  if (CanDecreaseResolution()) {
    // The lowered resolution is written back into the current row, which closes the gap, so the
    // next bad verdict gets past this branch to the level itself.
    CustomGraphicsSetiings row = CustomGraphicsSetup::GetCurrentCustomGraphics();
    row.RenderResolution = CustomGraphicsSetup::GetSafeScaleResolution();
    CustomGraphicsSetup::ForceCustomAndDefaultGraphics(row, level);
    _lastLevelAvgFPS.clear();
    return false;
  }
  if (!CanDecreaseQuality()) return false;
  CustomGraphicsSetup::ForceCustomAndDefaultGraphics(level - 1);
  _lastLevelAvgFPS.clear();
  return true;
}

bool AdaptiveGraphicsOnLevels::CanDecreaseResolution() const {
  const float gap =
      CustomGraphicsSetup::GetCurrentCustomGraphics().RenderResolution - CustomGraphicsSetup::GetSafeScaleResolution();
  return gap > AdaptiveGraphicsOnLevelsInfo::MaxDiffBetweenTargetAndCustomResolutions;
}

bool AdaptiveGraphicsOnLevels::CanDecreaseQuality() const { return QualitySettings::QualityLevel() > 0; }

// The window goes first: its rates were measured under the adapted settings and would otherwise be
// held against the restored ones.
void AdaptiveGraphicsOnLevels::ResetAdaptiveGraphics() {
  _lastLevelAvgFPS.clear();
  CustomGraphicsSetup::ApplyCustomAndDefaultGraphics(CustomGraphicsSetup::GetUserGraphicsQualityLevel());
}

void AdaptiveGraphicsFPSCounter::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _counterCapacity);
}

void AdaptiveGraphicsFPSCounter::Update() {
  if (std::ssize(_timeFramesQueue) > _counterCapacity) _timeFramesQueue.pop_front();
  // Unscaled, so that slowed or stopped game time doesn't distort the measured rate.
  _timeFramesQueue.push_back(Time::UnscaledDeltaTime());
}

void AdaptiveGraphicsFPSCounter::OnEnable() {
  // Judging here, on rates pushed by earlier disables, puts a change of quality at the start of a
  // measurement and not in its middle.
  CustomGraphicsSetup::GetAdaptiveGraphicsOnLevels().NotifyAndTryChangeGraphicsLevel();
}

void AdaptiveGraphicsFPSCounter::OnDisable() {
  LogInfo("AutoGraphics: Captured {} frames", _timeFramesQueue.size());
  const std::optional<float> rate =
      TryGetMidFrameRate({_timeFramesQueue.begin(), _timeFramesQueue.end()}, /*useMediane=*/true);
  if (!rate) return;
  LogInfo("AutoGraphics: Captured Framerate: {:.7g}", *rate);
  CustomGraphicsSetup::GetAdaptiveGraphicsOnLevels().PushLastLevelAvgFPS(*rate);
}

// Takes the times by value because finding the median reorders them. With a capacity of 750, 600
// frames are enough and 599 are not.
std::optional<float> AdaptiveGraphicsFPSCounter::TryGetMidFrameRate(std::vector<float> frameTimes,
                                                                    bool useMediane) const {
  constexpr float kLeastShareOfCapacity = 0.8f;
  if (frameTimes.empty() ||
      static_cast<float>(frameTimes.size()) < static_cast<float>(_counterCapacity) * kLeastShareOfCapacity)
    return std::nullopt;
  if (!useMediane) return 1 / Mean(frameTimes);
  // A few long stalls hardly move the median: times of 0.016, 0.016 and 0.5 seconds give a rate of
  // 62.5, where the mean would give about 5.6.
  const auto middle = frameTimes.begin() + std::ssize(frameTimes) / 2;
  std::ranges::nth_element(frameTimes, middle);
  return 1 / *middle;
}

}  // namespace torvane
