/*
 * Reads the player's settings over a copy of the default asset, pushes them to sound, localization
 * and graphics, and writes them back as JSON. Loading ends on one of two paths: stored values are
 * applied together, while a failed read applies only the language and graphics of the defaults.
 * Setters update the field before they raise events or apply anything, and none of them saves, so
 * a change lasts only once `Save` is called.
 */
#include "game/ui/settings/settings_config.h"

#include "engine/assets/assets.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/locale/localization.h"
#include "engine/serial/clone.h"
#include "engine/serial/json.h"
#include "game/core/logging/log_facade.h"
#include "game/core/text/translation_cache.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/ui/settings/graphics/custom_graphics_setup.h"

namespace torvane {
namespace {

// Values of `AutoActivationType`.
constexpr int kUndecided = -1;
constexpr int kManual = 0;
constexpr int kFirstLaunchLayout = 2;
constexpr int kChosenAutoLayout = 4;

float Volume(bool isOn) { return isOn ? 1 : 0; }

/// A side that the file holds and the settings don't offer falls back to none, whose default the settings give.
void KeepAKnownSide(int& side, std::string_view field) {
  // Relies on the sides being consecutive numbers from -1 to 3: a stored 4 or -2 becomes -1.
  if (side >= ControlSide::None && side <= ControlSide::Auto) return;
  LogWarning("{} The control side {} in {} is none that the settings offer; it is now the default",
             SettingsConfig::LogPrefix, side, field);
  side = ControlSide::None;
}

}  // namespace

TORVANE_TYPE(SettingsConfig);

// The version is stored beside the choices, so that `IsValid` can tell a setup kept under another
// version.
void GraphicsUserSetup::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, GraphicsQuality, UserResolutionScale, TargetFrameRate, UseAdaptiveGraphics,
                 _currentConfigVersion);
}

void SettingsConfig::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _sound, _music, _languageName, _customGraphics, _defaultControlSide, _selectedControlSide);
  // These keys are spelled out because they differ from the field names; changing one would lose
  // the values in existing files.
  archive.Field("_autoActivationType", AutoActivationType);
  archive.Field("_tutorContextChangeCount", TutorContextChangeCount);
  archive.Field("_tutorContextUpgradeCount", TutorContextUpgradeCount);
}

std::filesystem::path SettingsConfig::GetPath() { return PersistentPath("/settings.json"); }

Shared<SettingsConfig> SettingsConfig::LoadCopy() {
  // `Load` overwrites the object it is called on, so it gets a clone and the asset keeps the
  // defaults.
  const Shared<SettingsConfig> settings = Assets::Load<SettingsConfig>("config/settings")->Clone();
  settings->Load();
  return settings;
}

Shared<SettingsConfig> SettingsConfig::Clone() const { return CloneObject(*this).Cast<SettingsConfig>(); }

void SettingsConfig::Load() {
  LogInfo("{} Loadpath = {}", LogPrefix, GetPath().native());
  if (TryReadStoredValues()) {
    Refresh();
  } else {
    FirebaseAnalyticsWrapper::LogWarning(fmt::format("{} Can't find settings file", LogPrefix));
    // With no default language the current one is stored, which then needs no switch.
    SetLanguageName(_languageName.empty() ? Localization::CurrentLanguage() : _languageName);
    ApplyUserGraphicsSettings();
  }
  // Set directly, since `SetSelectedControlSide` would record layout 4 instead of 2 and raise the
  // event.
  if (AutoActivationType == kUndecided) {
    _selectedControlSide = ControlSide::Auto;
    AutoActivationType = kFirstLaunchLayout;
  }
}

bool SettingsConfig::TryReadStoredValues() {
  if (!FileExists(GetPath()) && !IsNotAFile(GetPath())) return false;
  try {
    const std::string text = ReadFile(GetPath());
    // On a copy first, so that a file which goes wrong halfway changes nothing.
    FromJsonOverwrite(text, *Clone());
    FromJsonOverwrite(text, *this);
    KeepAKnownSide(_defaultControlSide, "_defaultControlSide");
    KeepAKnownSide(_selectedControlSide, "_selectedControlSide");
    return true;
  } catch (const std::exception& failure) {
    Guarded([&] {
      const std::filesystem::path aside = MoveFileAside(GetPath());
      LogWarning("{} The settings could not be read ({}); they are now {}", LogPrefix, failure.what(), aside.native());
    });
    return false;
  }
}

void SettingsConfig::Refresh() {
  if (_soundManager) {
    _soundManager->SetVolumeSfx(Volume(_sound));
    _soundManager->SetVolumeBgm(Volume(_music));
  }
  if (NeedsLanguageSwitch()) ApplyLanguage();
  ApplyUserGraphicsSettings();
}

void SettingsConfig::ApplyUserGraphicsSettings() {
  // A quality of -1 or another config version discards the whole setup, including its resolution
  // scale and frame rate.
  if (!_customGraphics.IsValid()) _customGraphics = CustomGraphicsSetup::GetDefaultsGraphicsUserSetup();
  CustomGraphicsSetup::ApplyUserGraphicsSetup(_customGraphics);
}

void SettingsConfig::Save() {
  // Graphics choices are made in `CustomGraphicsSetup`, so they are fetched before writing. With
  // none in force there, the stored ones stay.
  _customGraphics = CustomGraphicsSetup::GetCurrentGraphicsUserSetup().value_or(_customGraphics);
  LogInfo("{} Savepath = {}", LogPrefix, GetPath().native());
  WriteFileAtomically(GetPath(), ToJson(*this));
}

void SettingsConfig::SetSound(bool isOn) {
  _sound = isOn;
  OnSoundChanged.Raise(isOn);
  if (_soundManager) _soundManager->SetVolumeSfx(Volume(isOn));
}

void SettingsConfig::SetMusic(bool isOn) {
  _music = isOn;
  OnMusicChanged.Raise(isOn);
  if (_soundManager) _soundManager->SetVolumeBgm(Volume(isOn));
}

void SettingsConfig::SetLanguageName(std::string name) {
  _languageName = std::move(name);
  if (NeedsLanguageSwitch()) ApplyLanguage();
}

// False for the language already in use, which spares clearing the cache, and for an unknown one,
// which is then merely stored.
bool SettingsConfig::NeedsLanguageSwitch() const {
  return Localization::HasLanguage(_languageName) && _languageName != Localization::CurrentLanguage();
}

void SettingsConfig::ApplyLanguage() {
  LogInfo("{} Apply language: {}", LogPrefix, _languageName);
  // Cleared before the switch, so that texts fetched in response to it don't come from the old
  // language's entries.
  TranslationCache::ClearCache();
  Localization::SetCurrentLanguage(_languageName);
}

int SettingsConfig::QualitySettings() const { return CustomGraphicsSetup::GetUserGraphicsQualityLevel(); }

int SettingsConfig::DefaultControlSide() const {
  return _defaultControlSide == ControlSide::None ? ControlSide::Auto : _defaultControlSide;
}

void SettingsConfig::SetDefaultControlSide(int side) {
  _defaultControlSide = side;
  OnChangeSideEvent.Raise();
}

// Not a plain getter: while no side is chosen, each call also sets the HUD layout to 4, even if
// the default side is not `Auto`.
int SettingsConfig::SelectedControlSide() {
  if (_selectedControlSide != ControlSide::None) return _selectedControlSide;
  AutoActivationType = kChosenAutoLayout;
  return DefaultControlSide();
}

void SettingsConfig::SetSelectedControlSide(int side) {
  _selectedControlSide = side;
  // Decided before the event, so that its handlers see the side and the layout agree: `Auto` gives
  // 4, `Left` gives 0.
  AutoActivationType = side == ControlSide::Auto ? kChosenAutoLayout : kManual;
  OnChangeSideEvent.Raise();
}

}  // namespace torvane
