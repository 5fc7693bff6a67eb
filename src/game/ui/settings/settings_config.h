#pragma once

#include <filesystem>

#include "engine/assets/asset.h"
#include "game/ui/settings/graphics/graphics_user_setup.h"

namespace torvane {

class ISoundManager;

/// Where the battle's buttons are. With `Auto`, spells are cast without them.
namespace ControlSide {
inline constexpr int None = -1;
inline constexpr int Left = 0;
inline constexpr int Middle = 1;
inline constexpr int Right = 2;
inline constexpr int Auto = 3;
}  // namespace ControlSide

/// The player's preferences on this device. It keeps them in "settings.json", and applies them: the volumes, the
/// language and the graphics. The asset "config/settings" holds the defaults, and the game works on a copy of that.
class SettingsConfig : public Asset {
 public:
  static constexpr char LogPrefix[] = "[SETTINGS]";

  static std::filesystem::path GetPath();
  /// A copy of the asset that has been through `Load`.
  static Shared<SettingsConfig> LoadCopy();

  void Describe(Archive& archive) override;
  Shared<SettingsConfig> Clone() const;
  /// A file that is missing or cannot be read leaves the defaults.
  void Load();
  /// Throws `FileError`, and then leaves the previous file whole.
  void Save();
  void SetSoundManager(Ref<ISoundManager> soundManager) { _soundManager = std::move(soundManager); }

  bool Sound() const { return _sound; }
  void SetSound(bool isOn);
  bool Music() const { return _music; }
  void SetMusic(bool isOn);
  const std::string& LanguageName() const { return _languageName; }
  /// A language that the game does not have is stored but not applied.
  void SetLanguageName(std::string name);
  int QualitySettings() const;

  int DefaultControlSide() const;
  void SetDefaultControlSide(int side);
  /// The default side, while the player has chosen none.
  int SelectedControlSide();
  void SetSelectedControlSide(int side);

  /// Which layout the HUD has on the automatic side.
  int AutoActivationType = -1;
  /// How often each context tutorial is shown: 0 never, below 0 without limit.
  int TutorContextChangeCount = -1;
  int TutorContextUpgradeCount = -1;

  Event<> OnChangeSideEvent;
  Event<bool> OnSoundChanged;
  Event<bool> OnMusicChanged;

 private:
  bool TryReadStoredValues();
  void Refresh();
  bool NeedsLanguageSwitch() const;
  void ApplyLanguage();
  void ApplyUserGraphicsSettings();

  bool _sound = true;
  bool _music = true;
  std::string _languageName;
  GraphicsUserSetup _customGraphics;
  int _defaultControlSide = ControlSide::None;
  int _selectedControlSide = ControlSide::None;
  Ref<ISoundManager> _soundManager;
};

}  // namespace torvane
