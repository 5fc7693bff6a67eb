#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr int kBufferFrames = 1024;
constexpr int kLoopFadeInMilliseconds = 400;
/// The channels are summed at half their level, so that the sum has room before the mixer clips it, and then mastered.
constexpr float kHeadroom = 0.5f;

int16_t ToSample(float sample) { return static_cast<int16_t>(std::clamp(sample, -1.f, 1.f) * INT16_MAX); }

void MasterTheSum(void*, Uint8* stream, int bytes) {
  thread_local Samples sum;
  const std::span pcm(reinterpret_cast<int16_t*>(stream), bytes / sizeof(int16_t));
  sum.resize(pcm.size());
  std::ranges::transform(pcm, sum.begin(), [](int16_t sample) { return sample / (kHeadroom * INT16_MAX); });
  Master(sum);
  std::ranges::transform(sum, pcm.begin(), ToSample);
}

}  // namespace

std::vector<int16_t> ToPcm(std::span<const float> samples) {
  std::vector<int16_t> pcm(samples.size());
  std::ranges::transform(samples, pcm.begin(), ToSample);
  return pcm;
}

AudioClip::AudioClip(const Samples& samples) : _frames(ToPcm(samples)) {
  _chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(_frames.data()), _frames.size() * sizeof(int16_t));
}

AudioClip::~AudioClip() { Mix_FreeChunk(_chunk); }

std::unique_ptr<AudioDevice> AudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    // No changes allowed: SDL converts to whatever the hardware wants.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, kBufferFrames, nullptr, 0) == 0) {
      Mix_AllocateChannels(kChannels);
      Mix_SetPostMix(&MasterTheSum, nullptr);
      return std::unique_ptr<AudioDevice>(new AudioDevice());
    }
    // SDL's audio stays up: quitting it waits for its device watcher, a tenth of a second at start-up.
  }
  LogInfo("No sound output, playing silently: {}", SDL_GetError());
  return nullptr;
}

AudioDevice::~AudioDevice() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return -1;
  SetVolume(channel, volume);
  return loop ? Mix_FadeInChannel(channel, clip._chunk, -1, kLoopFadeInMilliseconds)
              : Mix_PlayChannel(channel, clip._chunk, 0);
}

void AudioDevice::SetVolume(int channel, float volume) {
  Mix_Volume(channel, std::lround(std::clamp(volume, 0.f, 1.f) * kHeadroom * MIX_MAX_VOLUME));
}

void AudioDevice::Stop(int channel, float fadeSeconds) {
  if (Mix_FadingChannel(channel) == MIX_FADING_OUT && fadeSeconds > 0) return;
  // The mixer declines to fade a channel that is already silent.
  if (fadeSeconds <= 0 || Mix_FadeOutChannel(channel, std::lround(fadeSeconds * 1000)) == 0) Mix_HaltChannel(channel);
}

}  // namespace engine
