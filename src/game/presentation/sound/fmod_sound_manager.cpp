/*
 * Plays sounds by event path once the main banks are loaded. Initialize marks the manager as
 * started, awaits the loader and then applies the stored switches. Volumes can be set as soon as
 * it has started, but playing also needs the banks. The music's path is remembered apart from its
 * playing instance, so setting the music volume can start it again, including a track asked for
 * during loading.
 */
#include "game/presentation/sound/fmod_sound_manager.h"

#include "engine/assets/assets.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/inject/container.h"
#include "engine/serial/archive.h"
#include "game/core/logging/log_facade.h"
#include "game/ui/settings/settings_config.h"

namespace torvane {
namespace {

constexpr char kLogPrefix[] = "[FMOD]";

using Facade = FirebaseAnalyticsWrapper;

// Music below this counts as off: 0.009 leaves it stopped, while 0.01 plays.
constexpr float kLeastAudibleVolume = 0.01f;

/// An invalid instance when the event's recipe cannot be played.
SoundInstance TryPlay(std::string_view path, float volume) {
  try {
    return Audio::Play(path, volume);
  } catch (const std::exception& error) {
    Facade::LogException(error);
    return {};
  }
}

}  // namespace

TORVANE_TYPE(SoundAAConfig);

void SoundAAConfig::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, MainSoundBankReferences, LoadingSoundBankReferences);
}

Task<> FMODSoundLoader::LoadMainSoundAssetsAsync() { return LoadBanks(_soundAAConfig->MainSoundBankReferences); }

Task<> FMODSoundLoader::LoadAdditionalSoundAssetsAsync() {
  return LoadBanks(_soundAAConfig->LoadingSoundBankReferences);
}

// The list is taken by value so that the coroutine's frame owns its own copy for as long as it
// runs.
Task<> FMODSoundLoader::LoadBanks(std::vector<std::string> banks) {
  for (const std::string& bank : banks) {
    try {
      Audio::LoadBank(bank);
      LogInfo("Load sound bank: {}", bank);
    } catch (const std::exception& error) {
      Facade::LogException(error);
    }
  }
  co_return;
}

Task<> FMODSoundManager::Initialize() {
  // Set before the wait, so that volumes set while the banks load are accepted. A failed load
  // clears it again, and later requests are then refused.
  _isInitialized = true;
  LogInfo("{} Initializing sound manager.", kLogPrefix);
  LogInfo("{}", Format("{0} Stored settings volume sfx:{1} volume bgm:{2}", kLogPrefix, _settings->Sound(),
                       _settings->Music()));
  _settings->SetSoundManager(this);
  try {
    co_await _soundLoader->LoadMainSoundAssetsAsync();
  } catch (const std::exception& error) {
    Facade::LogException(error);
    _isInitialized = false;
    co_return;
  }
  // Must come before the music volume is set: that call restarts the remembered track, which is
  // refused until the banks count as loaded.
  _areBanksLoaded = true;
  SetVolumeSfx(_settings->Sound() ? 1 : 0);
  SetVolumeBgm(_settings->Music() ? 1 : 0);
}

std::optional<float> FMODSoundManager::AcceptedVolume(float volume, std::string_view name) const {
  if (!_isInitialized) {
    Facade::LogError(fmt::format("{} Can't set {} volume. Not initialized properly.", kLogPrefix, name));
    return std::nullopt;
  }
  // Values outside the range are moved to its ends, not refused: 1.5 becomes 1 and -0.2 becomes 0.
  const float accepted = Clamp01(volume);
  Facade::Log(Format("{0} Set {1} volume {2}", kLogPrefix, name, accepted));
  return accepted;
}

void FMODSoundManager::SetVolumeMaster(float volume) {
  const std::optional<float> accepted = AcceptedVolume(volume, "master");
  if (!accepted) return;
  _volumeMaster = *accepted;
  // The master volume goes to the engine's bus, whereas the effect and music volumes are passed
  // with each sound as it starts.
  Audio::SetBusVolume(AudioBus::Master, _volumeMaster);
}

void FMODSoundManager::SetVolumeSfx(float volume) {
  if (const std::optional<float> accepted = AcceptedVolume(volume, "sfx")) _volumeSfx = *accepted;
}

void FMODSoundManager::SetVolumeBgm(float volume) {
  const std::optional<float> accepted = AcceptedVolume(volume, "BGM");
  if (!accepted) return;
  _volumeBgm = *accepted;
  // The copy is needed because PlayBackGround assigns its argument to this same string, and a view
  // of it would then look into what is being written.
  PlayBackGround(std::string(_lastPlayedBgm));
}

bool FMODSoundManager::OneShotSound(std::string_view eventName) {
  // Refused without a warning, since a lookup that finds no sound answers with an empty path.
  if (eventName.empty()) return false;
  if (!IsReady()) {
    Facade::LogWarning(fmt::format("{} Can't play sfx {}. Not initialized properly.", kLogPrefix, eventName));
    return false;
  }
  if (!Audio::HasEvent(eventName)) {
    Facade::LogWarning(fmt::format("{} Can't play sfx {}, no valid description.", kLogPrefix, eventName));
    return false;
  }
  return TryPlay(eventName, _volumeSfx).IsValid();
}

bool FMODSoundManager::PlayOneShotWithFallback(std::string_view eventName, std::string_view eventNameFallback) {
  // Any refusal leads to the fallback, be it an empty path, an unknown event, a failed start or
  // banks that are not ready. In the last case the fallback is refused too.
  if (OneShotSound(eventName)) return true;
  Facade::Log(fmt::format("{} Can't play sfx {}, fallback to sfx {}", kLogPrefix, eventName, eventNameFallback));
  return OneShotSound(eventNameFallback);
}

void FMODSoundManager::PlayBackGround(std::string_view eventName) {
  _lastPlayedBgm = eventName;
  Facade::Log(fmt::format("{} Play bgm {}", kLogPrefix, eventName));
  // The old track stops before the checks below, so a volume of 0 or an empty path works as a
  // stop. An empty path has also replaced the remembered one, so raising the volume later brings
  // nothing back.
  _back.Stop();
  if (_volumeBgm < kLeastAudibleVolume || eventName.empty()) return;
  if (!IsReady())
    return Facade::LogError(fmt::format("{} Can't play bgm {}. Not initialized properly.", kLogPrefix, eventName));
  if (!Audio::HasEvent(eventName))
    return Facade::LogWarning(fmt::format("{} Can't play bgm {}, no valid description.", kLogPrefix, eventName));
  _back = TryPlay(eventName, _volumeBgm);
}

void FMODSoundManager::StopAllSounds() {
  if (!_isInitialized) return Facade::LogError(fmt::format("{} Can't stop all. Not initialized properly.", kLogPrefix));
  Facade::Log(fmt::format("{} Stop all.", kLogPrefix));
  // The remembered music path is kept, so the next music volume set can start that track again.
  Audio::StopAll();
}

void InstallSound(Container& container) {
  container.BindInstance(Assets::Load<SoundAAConfig>("config/sound_banks"));
  container.Bind<FMODSoundLoader>().As<ISoundLoader>();
  container.Bind<FMODSoundManager>().As<ISoundManager>();
}

}  // namespace torvane
