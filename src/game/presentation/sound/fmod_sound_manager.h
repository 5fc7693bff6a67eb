#pragma once

#include "engine/assets/asset.h"
#include "engine/audio/audio.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

class SettingsConfig;

/// The sound banks to get ready, as keys of content/sounds. Any other bank's sounds are made when first played.
class SoundAAConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::vector<std::string> MainSoundBankReferences;
  std::vector<std::string> LoadingSoundBankReferences;
};

/// Hands the banks to the engine. One that fails is logged, and does not stop the others.
class FMODSoundLoader : public Object, public virtual ISoundLoader {
 public:
  Task<> LoadMainSoundAssetsAsync() override;
  Task<> LoadAdditionalSoundAssetsAsync() override;

 private:
  Task<> LoadBanks(std::vector<std::string> banks);

  Inject<SoundAAConfig> _soundAAConfig;
};

/// Plays effects and one music track at the volumes that the settings switch. Nothing here throws.
class FMODSoundManager : public Object, public virtual ISoundManager {
 public:
  void OnInjected() override { Initialize().Forget(); }

  bool IsInitialized() const { return _isInitialized; }
  float VolumeMaster() const { return _volumeMaster; }
  float VolumeSfx() const { return _volumeSfx; }
  float VolumeBgm() const { return _volumeBgm; }
  void SetVolumeMaster(float volume);
  void SetVolumeSfx(float volume) override;
  void SetVolumeBgm(float volume) override;

  bool OneShotSound(std::string_view eventName) override;
  bool PlayOneShotWithFallback(std::string_view eventName, std::string_view eventNameFallback) override;
  void PlayBackGround(std::string_view eventName) override;
  void StopAllSounds() override;

 private:
  Task<> Initialize();
  /// The volume to keep, clamped to 0 to 1; none before the sound manager has started.
  std::optional<float> AcceptedVolume(float volume, std::string_view name) const;
  bool IsReady() const { return _isInitialized && _areBanksLoaded; }

  Inject<SettingsConfig> _settings;
  Inject<ISoundLoader> _soundLoader;
  float _volumeMaster = 0;
  float _volumeSfx = 0;
  float _volumeBgm = 0;
  bool _isInitialized = false;
  bool _areBanksLoaded = false;
  /// Kept even when it could not play, to start when the music is switched on.
  std::string _lastPlayedBgm;
  SoundInstance _back;
};

/// Binds the sound manager, its loader and their configuration. They need the `SettingsConfig`.
void InstallSound(Container& container);

}  // namespace torvane
