/*
 * Turns a score into samples: Synthesise renders each note on its own, adds it and its fading
 * echoes into one mix, and masters the sum. RenderNote drives a fresh Oscillator through the wave
 * function of the note's voice, refreshing pitch and loudness per block and advancing the phase
 * per sample. No state passes from one note to the next. SoundingLength sets how long a note is
 * rendered, and SoundingSeconds uses it to find the end without rendering.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace engine {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kStep = 1.f / kSampleRate;
constexpr float kNoteLevel = 0.4f;
constexpr float kVibratoRate = 6.5f;
constexpr float kClickFreeTime = 0.004f;
constexpr float kHeldRelease = 0.06f;
constexpr float kEchoLevel = 0.35f;
constexpr int kEchoCount = 3;
/// Pitch, filters and loudness are worked out once per block of samples.
constexpr int kBlock = 32;

/// What a voice makes its next sample from.
struct Oscillator {
  float cycles = 0;  // wrapped at a whole number of cycles of every partial in use
  float step = 0;    // cycles per sample
  float age = 0;     // seconds
  float low = 0, band = 0;
  // Starts from the default seed for each note, so the same note gives the same noise every time.
  std::minstd_rand random;

  float Phase() const { return cycles - std::floor(cycles); }
  float Sine(float ratio = 1, float shift = 0) const { return std::sin(kTau * ratio * cycles + shift); }
  float Triangle() const { return 4 * std::abs(Phase() - 0.5f) - 1; }
  float White() { return static_cast<float>(random()) * (2 / static_cast<float>(std::minstd_rand::max())) - 1; }

  /// A sawtooth whose jump is rounded off, or high notes would whistle.
  float Saw(float ratio = 1, float offset = 0) const {
    const float position = ratio * cycles + offset;
    const float phase = position - std::floor(position);
    // Distance to the nearest jump, in samples. Within one sample of it the correction grows to 1,
    // so both sides meet at 0 instead of leaping from 1 to -1.
    const float toEdge = std::min(phase, 1 - phase) / (step * ratio);
    const float rounding = toEdge < 1 ? (1 - toEdge) * (1 - toEdge) : 0;
    return 2 * phase - 1 + (phase < 0.5f ? rounding : -rounding);
  }
  float Square() const { return Saw() - Saw(1, 0.5f); }

  /// Noise below the pitch, about equally loud wherever that lies.
  float Rumble() {
    // The cap keeps the feedback between low and band from running away; above about 5600 Hz the
    // noise therefore gets no brighter.
    const float amount = std::min(kTau * step, 0.8f);
    low += amount * band;
    band += amount * (White() - low - band);
    return 1.1f * low / std::sqrt(amount);
  }
  /// Noise above the pitch.
  float Hiss() {
    const float white = White();
    low += std::min(kTau * step, 0.6f) * (white - low);
    return white - low;
  }
};

// Each ratio in use must give a whole number here, or the wrap would click: 1.005 gives 201 cycles
// and 3.5 gives 700. Check this when adding a voice with a new ratio.
constexpr float kCycleWrap = 200;

}  // namespace

struct Voice {
  std::string_view name;
  float (*wave)(Oscillator&);
  float attack = 0;
  /// Whether it can hold a note in a pattern; the others are struck, and ring for at least `ring` seconds.
  bool sustains = true;
  float ring = 0;
  float defaultPitch = 440;
  /// How many times higher it starts, for the thump of a drum.
  float punch = 1;
};

namespace {

// clang-format off
const std::array<Voice, 15> kVoices = {{
    {"sine", [](Oscillator& o) { return o.Sine(); }},
    {"triangle", [](Oscillator& o) { return o.Triangle(); }},
    {"square", [](Oscillator& o) { return 0.5f * o.Square(); }},
    {"saw", [](Oscillator& o) { return 0.7f * o.Saw(); }},
    {"noise", [](Oscillator& o) { return o.Rumble(); }, 0, true, 0, 2000},
    {"hiss", [](Oscillator& o) { return o.Hiss(); }, 0, true, 0, 4000},
    {"flute", [](Oscillator& o) { return 0.8f * o.Sine() + 0.15f * o.Sine(2) + 0.015f * o.White(); }, 0.04f},
    {"brass", [](Oscillator& o) { return 0.7f * o.Sine(1, std::min(o.age * 40, 2.6f) * o.Sine()); }, 0.025f},
    {"pad", [](Oscillator& o) { return 1.2f * (o.low += 0.1f * (0.3f * (o.Saw() + o.Saw(1.005f, 0.3f)) - o.low)); }, 0.2f},
    {"bass", [](Oscillator& o) { return o.Sine(1, (0.7f + 1.5f / (1 + 25 * o.age)) * o.Sine()); }},
    {"pluck", [](Oscillator& o) { return o.Sine(1, 2.5f / (1 + 30 * o.age) * o.Sine(2)); }, 0, false, 0.3f},
    {"bell", [](Oscillator& o) { return o.Sine(1, 1.6f / (1 + 9 * o.age) * o.Sine(3.5f)); }, 0, false, 0.6f},
    {"kick", [](Oscillator& o) { return 1.6f * o.Sine(); }, 0, false, 0.22f, 52, 4},
    {"snare", [](Oscillator& o) { return 0.8f * o.Hiss() + 0.7f * o.Sine() / (1 + 50 * o.age); }, 0, false, 0.17f, 190, 1.5f},
    {"hat", [](Oscillator& o) { return 0.7f * o.Hiss(); }, 0, false, 0.06f, 8000},
}};
// clang-format on

/// A drum is as long as its ring; everything else lasts as long as it is asked to.
float SoundingLength(const Note& note) {
  if (!note.held) return note.length;
  // Half the release lies past the note's end, so it crosses into the next one: a note of 0.5 s
  // fades from 0.47 to 0.53 s.
  if (note.voice->sustains) return note.length + kHeldRelease / 2;
  return std::max(note.length, note.voice->ring);
}

float Loudness(const Note& note, float age, float length) {
  // The inner maximum keeps the upper bound from falling below the lower, which std::clamp
  // requires, when a note is shorter than about 4.4 ms.
  const float attack =
      std::clamp(std::max(note.attack, note.voice->attack), kClickFreeTime, std::max(0.9f * length, kClickFreeTime));
  if (age < attack) return age / attack;
  const float left = std::clamp((length - age) / std::max(length - attack, kStep), 0.f, 1.f);
  // A struck or unheld note dies away by the square, so it is at a quarter halfway through its
  // decay. A held one sinks only to 0.7 before its release cuts it off.
  if (!note.held || !note.voice->sustains) return left * left;
  return (0.7f + 0.3f * left) * std::clamp((length - age) / kHeldRelease, 0.f, 1.f);
}

float Pitch(const Note& note, float age, float length) {
  // Glides by equal ratios, not equal steps in hertz: 900 to 225 passes 450 halfway. Both pitches
  // must be above zero.
  const float glide = note.pitch * std::pow(note.endPitch / note.pitch, age / length);
  const float punch = 1 + (note.voice->punch - 1) * std::exp(-45 * age);
  const float vibrato = std::exp2(note.vibrato * std::sin(kTau * kVibratoRate * age) / 12);
  return std::min(glide * punch * vibrato, 0.45f * kSampleRate);
}

Samples RenderNote(const Note& note) {
  const float length = SoundingLength(note);
  // The share of the way that the filter moves towards each new sample; 1 passes the sound through
  // unchanged.
  const float muffle = note.lowPass > 0 ? 1 - std::exp(-kTau * note.lowPass * kStep) : 1;
  Samples samples(static_cast<size_t>(length * kSampleRate));
  Oscillator oscillator;
  float filtered = 0;

  for (size_t first = 0; first < samples.size(); first += kBlock) {
    oscillator.age = first * kStep;
    oscillator.step = Pitch(note, oscillator.age, length) * kStep;
    float loudness = Loudness(note, oscillator.age, length);
    // Loudness runs in a straight line to its value at the next block, as a step every 32 samples
    // would be heard as a buzz.
    const float slope = (Loudness(note, oscillator.age + kBlock * kStep, length) - loudness) / kBlock;

    for (size_t i = first; i < std::min(first + kBlock, samples.size()); ++i, loudness += slope) {
      float value = note.voice->wave(oscillator);
      if (note.drive > 0) value = std::tanh(value * (1 + note.drive));
      filtered += muffle * (value - filtered);
      samples[i] = filtered * loudness * note.volume * kNoteLevel;
      // The phase accumulates instead of being computed from the age, so a change of pitch between
      // blocks bends the wave without breaking it.
      oscillator.cycles += oscillator.step;
      if (oscillator.cycles >= kCycleWrap) oscillator.cycles -= kCycleWrap;
    }
  }
  return samples;
}

// A wrapping mix keeps its size and must not be empty, because the start is taken modulo that
// size. A sound of 0.3 s placed at 1.9 s in a loop of 2 s puts its last 0.2 s at the beginning.
// Otherwise the mix grows to fit.
void MixIn(Samples& mix, const Samples& sound, float time, float level, bool wraps) {
  auto at = static_cast<size_t>(time * kSampleRate);
  if (wraps) at %= mix.size();
  if (!wraps && mix.size() < at + sound.size()) mix.resize(at + sound.size());
  for (const float sample : sound) {
    if (at == mix.size()) at = 0;
    mix[at++] += sample * level;
  }
}

}  // namespace

const Voice* FindVoice(std::string_view name) {
  const auto found = std::ranges::find(kVoices, name, &Voice::name);
  // Points into the constant table, so a note may keep it.
  return found == kVoices.end() ? nullptr : &*found;
}

float DefaultPitch(const Voice& voice) { return voice.defaultPitch; }

Samples Synthesise(const Score& score) {
  // Without a loop length the mix starts empty, which is also what tells MixIn to grow it.
  Samples mix(static_cast<size_t>(score.loopLength * kSampleRate));
  const bool wraps = !mix.empty();
  for (const Note& note : score.notes) {
    const Samples sound = RenderNote(note);
    float level = 1;
    // The sound is rendered once and mixed up to four times, at levels 1, 0.35, 0.1225 and about
    // 0.043.
    for (int echo = 0; echo <= (note.echo > 0 ? kEchoCount : 0); ++echo, level *= kEchoLevel) {
      MixIn(mix, sound, note.start + echo * note.echo, level, wraps);
    }
  }
  Master(mix);
  return mix;
}

float SoundingSeconds(const Score& score) {
  float seconds = 0;
  for (const Note& note : score.notes) {
    // Must count echoes as Synthesise does: a note of 0.5 s at 0 with an echo of 0.2 s ends at 1.1
    // s.
    const float echoes = note.echo > 0 ? kEchoCount * note.echo : 0;
    seconds = std::max(seconds, note.start + echoes + SoundingLength(note));
  }
  return seconds;
}

void Master(std::span<float> samples) {
  for (float& sample : samples) {
    // The bend leaves the knee at slope 1, so there is no kink, and approaches 1 from below: a
    // sample of 1.0 becomes about 0.93, and the sign is kept.
    const float excess = std::abs(sample) - kMasterKnee;
    if (excess > 0)
      sample = std::copysign(kMasterKnee + (1 - kMasterKnee) * std::tanh(excess / (1 - kMasterKnee)), sample);
  }
}

}  // namespace engine
