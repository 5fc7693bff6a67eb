#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"

namespace engine {

/// Music plays on the music bus and all else on the effects bus; the master bus holds both. Music stays the last: the
/// mixer counts the buses by it.
enum class AudioBus { Master, Effects, Music };

/// One playing of an event. It may be dropped at once; calls on one that has ended are harmless. A copy that the mixer
/// drops, for too many of its effect play, is its own instance all the same, one that has already ended.
class SoundInstance {
 public:
  SoundInstance() = default;

  /// False when the event was unknown.
  bool IsValid() const { return _id != 0; }
  explicit operator bool() const { return IsValid(); }
  bool IsPlaying() const;
  void SetVolume(float volume) const;
  void Stop(bool fadeOut = true) const;

 private:
  friend class Audio;
  explicit SoundInstance(int id) : _id(id) {}

  int _id = 0;
};

/// Plays the events of content/sounds by path, with or without "event:/" in front; see docs/engine/audio.md. Until a
/// device is open it is silent, and otherwise behaves the same.
class Audio {
 public:
  struct Cue {
    std::string path;
    float time = 0;
    float volume = 1;
    /// 0 for the whole sound; music loops to fill it, an effect is cut short.
    float length = 0;
  };

  /// Only the windowed game calls it. False, and harmless, on a machine without sound.
  static bool OpenDevice();

  static bool HasEvent(std::string_view path);
  /// Music loops until it is stopped, and fades out the music before it.
  static SoundInstance Play(std::string_view path, float volume = 1);
  static void StopAll(AudioBus bus = AudioBus::Master, bool fadeOut = true);
  /// The path of the music that is playing, as it was given; empty for none.
  static std::string CurrentMusic();

  static float BusVolume(AudioBus bus);
  static void SetBusVolume(AudioBus bus, float volume);

  /// A bank is one file of content/sounds, by key ("sounds/ui"). Its events play without this, but loading synthesises
  /// them ahead, in the background. Throws `ContentError`.
  static void LoadBank(std::string_view key);

  /// How often the sound of an event has been synthesised for the device: once at most, ahead of time or as it first
  /// plays.
  static int SynthesisCount(std::string_view path);

  /// Raised with the path of each event that starts.
  static Event<const std::string&>& Started();

  /// Notes each event that sounds from now on as the device would play it: not the copies that it drops, at the volume
  /// of its buses, and cut where it is stopped.
  static void StartRecording();
  /// What sounded since `StartRecording`, timed from it. What is still playing is cut here.
  static std::vector<Cue> StopRecording();

  /// Writes a WAV file of events at their times, each played once, summed and mastered as the device does. Throws
  /// `RangeError` for an unknown one.
  static void MixToFile(std::span<const Cue> cues, const std::filesystem::path& file);
};

}  // namespace engine
