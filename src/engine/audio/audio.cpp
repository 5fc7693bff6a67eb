#include "engine/audio/audio.h"

#include <atomic>
#include <mutex>
#include <optional>

#include "engine/app/frame.h"
#include "engine/assets/content.h"
#include "engine/async/time.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/sound_library.h"
#include "engine/base/files.h"
#include "engine/base/per_app.h"
#include "engine/base/type_registry.h"

namespace engine {
namespace {

using Sound = SoundLibrary::Sound;

constexpr float kMusicFadeOut = 0.8f;
constexpr float kEffectFadeOut = 0.08f;
/// Twenty hits in one frame are heard as one, not as one twenty times as loud.
constexpr float kLeastRepeatGap = 0.045f;
constexpr int kMaxCopiesOfEffect = 4;
constexpr int kNoChannel = -1;
/// Music is the last bus.
constexpr size_t kBuses = static_cast<size_t>(AudioBus::Music) + 1;

/// How often each sound has been synthesised for the device, by any thread.
class SynthesisCounts {
 public:
  void Add(const Sound* sound) {
    const std::scoped_lock hold(_lock);
    ++_times[sound];
  }
  int Of(const Sound& sound) const {
    const std::scoped_lock hold(_lock);
    const auto found = _times.find(&sound);
    return found == _times.end() ? 0 : found->second;
  }

 private:
  mutable std::mutex _lock;
  std::unordered_map<const Sound*, int> _times;
};

/// One sound's synthesis for the device, made once by whichever thread comes to it first: a worker ahead of time, or
/// the mixer as it first plays, which waits for a worker that has begun it rather than make it again.
class Synthesis {
 public:
  Synthesis(const Sound& sound, std::shared_ptr<SynthesisCounts> counts)
      : _sound(&sound), _score(sound.score), _counts(std::move(counts)) {}

  const Samples& Take() {
    std::call_once(_once, [this] {
      _samples = Synthesise(_score);
      _counts->Add(_sound);
      _isDone = true;
    });
    return _samples;
  }
  bool IsDone() const { return _isDone; }

 private:
  /// Only the key of its count.
  const Sound* _sound;
  /// Its own copy, for the worker to read.
  const Score _score;
  std::shared_ptr<SynthesisCounts> _counts;
  std::once_flag _once;
  Samples _samples;
  std::atomic<bool> _isDone = false;
};

/// The events that are playing, and the synthesised sounds. It keeps time by the frame's clock, so that it answers the
/// same with and without a device.
class Mixer {
 public:
  struct Playing {
    int id = 0;
    const Sound* sound = nullptr;
    std::string path;
    float volume = 1;
    double startedAt = 0;
    double endsAt = 0;
    int channel = kNoChannel;

    AudioBus Bus() const { return sound->IsMusic() ? AudioBus::Music : AudioBus::Effects; }
  };

  /// Every bus starts at full volume.
  Mixer() { busVolumes.fill(1); }

  bool OpenDevice() {
    if (!_device) _device = AudioDevice::Open();
    return _device != nullptr;
  }

  /// A copy that is dropped still gets an id of its own, which plays nothing: stopping it or changing its volume
  /// leaves the copies that are heard alone.
  int Start(const Sound& sound, std::string_view path, float volume) {
    const double now = Time::Precise().unscaledNow;
    int copies = 0;
    for (const Playing& other : playing) {
      if (other.sound != &sound || sound.IsMusic()) continue;
      if (now - other.startedAt < kLeastRepeatGap || ++copies == kMaxCopiesOfEffect) return ++_lastId;
    }
    if (sound.IsMusic()) StopIf([](const Playing& other) { return other.sound->IsMusic(); }, true);

    playing.push_back({++_lastId, &sound, std::string(path), volume, now, now + LengthOf(sound)});
    TryToSound(playing.back());
    if (_recordingSince) {
      _recorded.push_back(
          {_lastId, {std::string(path), static_cast<float>(now - *_recordingSince), VolumeOf(playing.back())}});
    }
    return _lastId;
  }

  void StartRecording() {
    _recordingSince = Time::Precise().unscaledNow;
    _recorded.clear();
  }

  std::vector<Audio::Cue> StopRecording() {
    for (const Playing& each : playing) CutRecording(each, 0);
    std::vector<Audio::Cue> cues;
    for (auto& [id, cue] : _recorded) cues.push_back(std::move(cue));
    _recordingSince.reset();
    _recorded.clear();
    return cues;
  }

  template <class Condition>
  void StopIf(Condition condition, bool fadeOut) {
    std::erase_if(playing, [&](const Playing& each) {
      if (!condition(each)) return false;
      const float fade = each.sound->IsMusic() ? kMusicFadeOut : kEffectFadeOut;
      if (each.channel != kNoChannel) _device->Stop(each.channel, fadeOut ? fade : 0);
      CutRecording(each, fadeOut ? fade : 0);
      return true;
    });
  }

  Playing* Find(int id) {
    const auto found = std::ranges::find(playing, id, &Playing::id);
    return found == playing.end() ? nullptr : &*found;
  }

  void ApplyVolumes() {
    for (const Playing& each : playing) {
      if (each.channel != kNoChannel) _device->SetVolume(each.channel, VolumeOf(each));
    }
  }

  /// Synthesises sounds on another thread.
  void Prepare(const std::vector<const Sound*>& sounds) {
    std::vector<std::shared_ptr<Synthesis>> jobs;
    for (const Sound* sound : sounds) {
      if (!_device || _clips.contains(sound) || _coming.contains(sound)) continue;
      jobs.push_back(_coming[sound] = std::make_shared<Synthesis>(*sound, _synthesised));
    }
    if (jobs.empty()) return;
    _workers.emplace_back([jobs = std::move(jobs)](std::stop_token stop) {
      for (size_t i = 0; i < jobs.size() && !stop.stop_requested(); ++i) {
        // A failure is the main thread's to report, as it takes the sound up again.
        try {
          jobs[i]->Take();
        } catch (...) {
        }
      }
    });
  }

  int TimesSynthesised(const Sound& sound) const { return _synthesised->Of(sound); }

  void Update() {
    std::erase_if(playing, [](const Playing& each) { return Time::Precise().unscaledNow >= each.endsAt; });
    for (Playing& each : playing) {
      if (each.sound->IsMusic() && each.channel == kNoChannel) TryToSound(each);
    }
  }

  std::vector<Playing> playing;
  std::array<float, kBuses> busVolumes;
  Event<const std::string&> started;

 private:
  static double LengthOf(const Sound& sound) {
    return sound.IsMusic() ? std::numeric_limits<double>::infinity() : SoundingSeconds(sound.score);
  }

  float VolumeOf(const Playing& each) const {
    return each.volume * Audio::BusVolume(each.Bus()) * Audio::BusVolume(AudioBus::Master);
  }

  /// Null while music is still being synthesised. An effect takes a millisecond or two: it is made here, or, if a
  /// worker has begun it, waited for.
  const AudioClip* ClipOf(const Sound& sound) {
    if (const auto made = _clips.find(&sound); made != _clips.end()) return &made->second;
    if (sound.IsMusic()) Prepare({&sound});

    const auto coming = _coming.find(&sound);
    if (coming == _coming.end()) {
      return &_clips.try_emplace(&sound, Synthesis(sound, _synthesised).Take()).first->second;
    }
    if (sound.IsMusic() && !coming->second->IsDone()) return nullptr;
    const AudioClip* clip = &_clips.try_emplace(&sound, coming->second->Take()).first->second;
    _coming.erase(coming);
    return clip;
  }

  void TryToSound(Playing& each) {
    const AudioClip* clip = _device ? ClipOf(*each.sound) : nullptr;
    if (!clip) return;
    const int channel = _device->Play(*clip, VolumeOf(each), each.sound->IsMusic());
    // The device may be a little ahead of the frame's clock, and have finished with the channel's last user.
    for (Playing& other : playing) {
      if (other.channel == channel) other.channel = kNoChannel;
    }
    each.channel = channel;
  }

  /// Ends a recorded event that has not ended by itself.
  void CutRecording(const Playing& each, float fade) {
    if (!_recordingSince) return;
    const auto found = std::ranges::find(_recorded, each.id, &std::pair<int, Audio::Cue>::first);
    const double now = Time::Precise().unscaledNow;
    if (found == _recorded.end() || found->second.length > 0 || now >= each.endsAt) return;
    found->second.length = static_cast<float>(now - each.startedAt) + fade;
  }

  int _lastId = 0;
  std::optional<double> _recordingSince;
  std::vector<std::pair<int, Audio::Cue>> _recorded;
  std::unique_ptr<AudioDevice> _device;
  std::unordered_map<const Sound*, AudioClip> _clips;
  std::shared_ptr<SynthesisCounts> _synthesised = std::make_shared<SynthesisCounts>();
  std::unordered_map<const Sound*, std::shared_ptr<Synthesis>> _coming;
  std::vector<std::jthread> _workers;
};

PerApp<Mixer> mixer;

void UpdateAudio() { mixer->Update(); }

TORVANE_FRAME_STEP(FramePhase::Audio, 0, UpdateAudio);

std::string EncodeWav(const std::vector<int16_t>& pcm) {
  std::string wav;
  const auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += static_cast<char>(value >> (8 * i));
  };
  constexpr int kHeaderSize = 36, kFormatSize = 16, kPcmFormat = 1, kChannels = 1, kSampleBytes = 2;
  const uint32_t dataSize = pcm.size() * kSampleBytes;

  wav += "RIFF";
  put(kHeaderSize + dataSize, 4);
  wav += "WAVEfmt ";
  put(kFormatSize, 4);
  put(kPcmFormat, 2);
  put(kChannels, 2);
  put(kSampleRate, 4);
  put(kSampleRate * kSampleBytes, 4);
  put(kSampleBytes, 2);
  put(8 * kSampleBytes, 2);
  wav += "data";
  put(dataSize, 4);
  for (const int16_t sample : pcm) put(sample, kSampleBytes);
  return wav;
}

}  // namespace

bool SoundInstance::IsPlaying() const { return mixer->Find(_id) != nullptr; }

void SoundInstance::SetVolume(float volume) const {
  if (Mixer::Playing* playing = mixer->Find(_id)) playing->volume = volume;
  mixer->ApplyVolumes();
}

void SoundInstance::Stop(bool fadeOut) const {
  mixer->StopIf([this](const Mixer::Playing& each) { return each.id == _id; }, fadeOut);
}

bool Audio::OpenDevice() { return mixer->OpenDevice(); }

bool Audio::HasEvent(std::string_view path) { return SoundLibrary::Get().Find(path) != nullptr; }

SoundInstance Audio::Play(std::string_view path, float volume) {
  const Sound* sound = SoundLibrary::Get().Find(path);
  if (!sound) return {};
  const SoundInstance instance(mixer->Start(*sound, path, volume));
  mixer->started.Raise(std::string(path));
  return instance;
}

void Audio::StopAll(AudioBus bus, bool fadeOut) {
  mixer->StopIf([bus](const Mixer::Playing& each) { return bus == AudioBus::Master || each.Bus() == bus; }, fadeOut);
}

std::string Audio::CurrentMusic() {
  const auto music = std::ranges::find(mixer->playing, AudioBus::Music, &Mixer::Playing::Bus);
  return music == mixer->playing.end() ? "" : music->path;
}

float Audio::BusVolume(AudioBus bus) { return mixer->busVolumes.at(static_cast<int>(bus)); }

void Audio::SetBusVolume(AudioBus bus, float volume) {
  mixer->busVolumes.at(static_cast<int>(bus)) = std::clamp(volume, 0.f, 1.f);
  mixer->ApplyVolumes();
}

void Audio::LoadBank(std::string_view key) {
  if (!Content::Has(key)) throw ContentError(fmt::format("{}: no such sound bank", key));
  std::vector<const Sound*> sounds;
  for (const auto& [path, sound] : SoundLibrary::Get().Sounds()) {
    if (sound.bank == key) sounds.push_back(&sound);
  }
  mixer->Prepare(sounds);
}

Event<const std::string&>& Audio::Started() { return mixer->started; }

int Audio::SynthesisCount(std::string_view path) {
  const Sound* sound = SoundLibrary::Get().Find(path);
  return sound ? mixer->TimesSynthesised(*sound) : 0;
}

void Audio::StartRecording() { mixer->StartRecording(); }

std::vector<Audio::Cue> Audio::StopRecording() { return mixer->StopRecording(); }

void Audio::MixToFile(std::span<const Cue> cues, const std::filesystem::path& file) {
  Samples mix;
  for (const Cue& cue : cues) {
    const Sound* sound = SoundLibrary::Get().Find(cue.path);
    if (!sound) throw RangeError(fmt::format("No sound event is named '{}'", cue.path));
    const Samples samples = Synthesise(sound->score);
    if (samples.empty()) continue;
    const auto start = static_cast<size_t>(std::max(cue.time, 0.f) * kSampleRate);
    const bool loops = sound->IsMusic() && cue.length > 0;
    const size_t length = cue.length > 0 ? static_cast<size_t>(cue.length * kSampleRate) : samples.size();
    const size_t heard = loops ? length : std::min(length, samples.size());
    // A cut effect fades out as the device fades it.
    const size_t fadeFrom =
        heard < samples.size() && !loops ? heard - std::min(heard, size_t(kEffectFadeOut * kSampleRate)) : heard;
    mix.resize(std::max(mix.size(), start + heard));
    for (size_t i = 0; i < heard; ++i) {
      const float fade = i < fadeFrom ? 1 : static_cast<float>(heard - i) / static_cast<float>(heard - fadeFrom);
      mix[start + i] += samples[i % samples.size()] * cue.volume * fade;
    }
  }
  // As the device masters the sum of its channels.
  Master(mix);
  WriteFileAtomically(file, EncodeWav(ToPcm(mix)));
}

}  // namespace engine
