#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace engine {

constexpr int kSampleRate = 44100;

/// Mono sound at `kSampleRate`, within -1..1 once it is mastered.
using Samples = std::vector<float>;

/// A timbre: one of the fixed set that recipes choose from by name.
struct Voice;

/// Null for an unknown name.
const Voice* FindVoice(std::string_view name);
/// What the voice plays when a pattern only says "x".
float DefaultPitch(const Voice& voice);

/// One sounding of a voice.
struct Note {
  const Voice* voice = nullptr;
  float start = 0;
  float length = 0;
  /// Hertz at the start and at the end. For the noises this is the brightness.
  float pitch = 0;
  float endPitch = 0;
  float volume = 1;
  /// Seconds of swell, where longer than the voice's own.
  float attack = 0;
  /// Depth in semitones.
  float vibrato = 0;
  /// Hertz above which it is muffled; 0 for not at all.
  float lowPass = 0;
  float drive = 0;
  /// Seconds between fading repeats; 0 for none.
  float echo = 0;
  /// Keeps its level until near the end, instead of dying away from the start.
  bool held = false;
};

/// Notes to be mixed together. With a loop length, what rings past the end wraps round to the start.
struct Score {
  std::vector<Note> notes;
  float loopLength = 0;
};

Samples Synthesise(const Score& score);
/// Seconds from a score's start until its last note and the last repeat of its echo have died away, as synthesised.
float SoundingSeconds(const Score& score);

/// Where the master begins to bend a loud sum down. A sound that reaches it on its own is crushed in every busy moment.
inline constexpr float kMasterKnee = 0.7f;

/// Bends what is too loud, from `kMasterKnee` on, back under full scale.
void Master(std::span<float> samples);

}  // namespace engine
