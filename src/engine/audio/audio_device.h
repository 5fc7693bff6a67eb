#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/synth.h"

struct Mix_Chunk;

namespace engine {

/// A sound in the device's own format.
class AudioClip {
 public:
  explicit AudioClip(const Samples& samples);
  AudioClip(const AudioClip&) = delete;
  ~AudioClip();

 private:
  friend class AudioDevice;

  std::vector<int16_t> _frames;
  Mix_Chunk* _chunk = nullptr;
};

/// The loudspeakers, through SDL2_mixer: numbered channels that each play one clip. It must outlive its clips.
class AudioDevice {
 public:
  static constexpr int kChannels = 40;

  /// Null when the machine has no usable sound output.
  static std::unique_ptr<AudioDevice> Open();
  AudioDevice(const AudioDevice&) = delete;
  ~AudioDevice();

  /// The channel that took it, or -1 when all are busy. A loop fades in.
  int Play(const AudioClip& clip, float volume, bool loop);
  void SetVolume(int channel, float volume);
  void Stop(int channel, float fadeSeconds);

 private:
  AudioDevice() = default;
};

/// Samples as 16-bit numbers.
std::vector<int16_t> ToPcm(std::span<const float> samples);

}  // namespace engine
