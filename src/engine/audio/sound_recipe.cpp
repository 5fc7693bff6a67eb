#include "engine/audio/sound_recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/base/strings.h"

namespace engine {
namespace {

constexpr float kMaxSeconds = 20;
/// The shortest layer: a click.
constexpr float kMinLayerSeconds = 0.005f;
constexpr float kMaxPitch = 20000;
constexpr float kMaxLoopSeconds = 300;
constexpr float kSecondsPerMinute = 60;
/// How far from a whole number the rounding of its length may leave the count of a track's passes in the loop.
constexpr float kRepeatsRounding = 1e-3f;
constexpr float kMusicLevel = 0.45f;
constexpr int kStepsPerBeat = 2;
/// The most steps that one word of a track may hold ("C4:16").
constexpr float kMaxStepsOfAWord = 512;
/// Beats a minute.
constexpr float kSlowestTempo = 20, kFastestTempo = 400;

using Words = std::vector<std::string>;

[[noreturn]] void Reject(std::string_view word, std::string_view expected) {
  throw std::invalid_argument(fmt::format("'{}' is not {}", word, expected));
}

Words SplitAt(std::string_view text, char separator) { return Split(text, separator, SplitOptions::RemoveEmpty); }

Words SplitWords(std::string_view text) { return SplitAny(text, kWhiteSpace, SplitOptions::RemoveEmpty); }

float ParseNumber(std::string_view word, float least, float most) {
  float value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !(value >= least && value <= most)) {
    Reject(word, fmt::format("a number from {} to {}", least, most));
  }
  return value;
}

/// Hertz, or a note such as "A4", "F#3" or "Bb2".
float ParsePitch(std::string_view word) {
  constexpr std::string_view kScale = "C.D.EF.G.A.B";
  constexpr int kSemitones = 12;
  /// A4, the tuning note: its number counted in semitones from C0, and its pitch.
  constexpr int kA4 = 57;
  constexpr float kA4Hertz = 440;
  if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') return ParseNumber(word, 1, kMaxPitch);

  const int accidental = word[1] == '#' ? 1 : word[1] == 'b' ? -1 : 0;
  const float octave = ParseNumber(word.substr(accidental == 0 ? 1 : 2), 0, 9);
  return kA4Hertz *
         std::exp2((static_cast<int>(kScale.find(word[0])) + accidental + kSemitones * octave - kA4) / kSemitones);
}

/// One pitch, or a glide "900>200".
void SetPitch(Note& note, std::string_view word) {
  const size_t arrow = word.find('>');
  note.pitch = ParsePitch(word.substr(0, arrow));
  note.endPitch = arrow == std::string_view::npos ? note.pitch : ParsePitch(word.substr(arrow + 1));
}

/// A note with the settings of one layer or track.
struct Style : Note {
  float repeat = 1;
  float speed = 1;
};

Style ParseStyle(const std::string& voice, std::span<const std::string> options) {
  struct Option {
    std::string_view name;
    float Style::* field;
    float least, most;
  };
  static constexpr Option kOptions[] = {
      {"vol", &Style::volume, 0, 4},
      {"at", &Style::start, 0, kMaxSeconds},
      {"attack", &Style::attack, 0, kMaxSeconds},
      {"vibrato", &Style::vibrato, 0, 24},
      {"lowpass", &Style::lowPass, 1, kMaxPitch},
      {"drive", &Style::drive, 0, 50},
      {"echo", &Style::echo, 0, 2},
      {"repeat", &Style::repeat, 1, 64},
      {"speed", &Style::speed, 1 / 32.f, 8},
  };

  Style style;
  style.voice = FindVoice(voice);
  if (!style.voice) Reject(voice, "a voice");
  for (size_t i = 0; i < options.size(); i += 2) {
    const Option* option = std::ranges::find(kOptions, options[i], &Option::name);
    if (option == std::end(kOptions) || i + 1 == options.size()) Reject(options[i], "an option with a value");
    style.*option->field = ParseNumber(options[i + 1], option->least, option->most);
  }
  return style;
}

/// The pitches "C5,E5,G5" follow each other through the first half of the length, and each rings into the next.
void AddLayer(Score& score, std::span<const std::string> words) {
  if (words.size() < 3) Reject(fmt::to_string(fmt::join(words, " ")), "a voice, a pitch and a length");
  const Style style = ParseStyle(words[0], words.subspan(3));
  const Words pitches = SplitAt(words[1], ',');
  if (pitches.empty()) Reject(words[1], "a pitch");
  const float length = ParseNumber(words[2], kMinLayerSeconds, kMaxSeconds);
  const float gap = length / 2 / pitches.size();

  for (int pass = 0; pass < static_cast<int>(style.repeat); ++pass) {
    for (size_t i = 0; i < pitches.size(); ++i) {
      Note note = style;
      SetPitch(note, pitches[i]);
      note.start += pass * length + i * gap;
      note.length = i + 1 == pitches.size() ? length - i * gap : 2 * gap;
      score.notes.push_back(note);
    }
  }
}

/// One pass of a track; its loop length is the track's.
Score ParseTrack(std::string_view text, float beat) {
  const Words words = SplitWords(text);
  const auto firstBar = std::ranges::find(words, "|");
  if (firstBar == words.begin() || firstBar == words.end()) Reject(text, "a voice, then '|', then steps");
  Style style = ParseStyle(words[0], {words.begin() + 1, firstBar});
  style.volume *= kMusicLevel;
  style.held = true;
  const float step = beat / kStepsPerBeat / style.speed;

  Score track;
  int steps = 0;
  size_t firstSounding = 0;
  for (const std::string& word : std::span(firstBar, words.end())) {
    if (word == "|") continue;
    const size_t colon = word.find(':');
    const int count =
        colon == std::string::npos ? 1 : static_cast<int>(ParseNumber(word.substr(colon + 1), 1, kMaxStepsOfAWord));
    const std::string chord = word.substr(0, colon);

    if (chord != "-") firstSounding = track.notes.size();
    for (const std::string& pitch : chord == "-" || chord == "." ? Words() : SplitAt(chord, '+')) {
      Note& note = track.notes.emplace_back(style);
      note.start += steps * step;
      note.pitch = note.endPitch = DefaultPitch(*style.voice);
      if (pitch != "x") SetPitch(note, pitch);
      if (pitch == "x") firstSounding = track.notes.size();  // a hit is as long as its drum rings
    }
    for (Note& note : std::span(track.notes).subspan(firstSounding)) note.length += count * step;
    steps += count;
  }
  if (steps == 0) Reject(text, "a track with steps");
  track.loopLength = steps * step;
  return track;
}

}  // namespace

Score ParseSoundRecipe(std::string_view recipe) {
  const Words words = SplitWords(recipe);
  Score score;
  for (auto first = words.begin();; ++first) {
    const auto last = std::find(first, words.end(), "+");
    AddLayer(score, {first, last});
    if ((first = last) == words.end()) return score;
  }
}

Score ParseMusic(float tempo, std::span<const std::string> tracks) {
  if (!(tempo >= kSlowestTempo && tempo <= kFastestTempo))
    Reject(fmt::to_string(tempo), fmt::format("a tempo from {} to {}", kSlowestTempo, kFastestTempo));
  std::vector<Score> passes;
  Score music;
  for (const std::string& track : tracks) {
    passes.push_back(ParseTrack(track, kSecondsPerMinute / tempo));
    music.loopLength = std::max(music.loopLength, passes.back().loopLength);
  }
  if (passes.empty() || music.loopLength > kMaxLoopSeconds) Reject("tracks", "a loop of up to five minutes");

  for (size_t i = 0; i < passes.size(); ++i) {
    const float repeats = music.loopLength / passes[i].loopLength;
    // A miscounted bar would drift against the other tracks, which is hard to find by ear.
    if (std::abs(repeats - std::round(repeats)) > kRepeatsRounding)
      Reject(tracks[i], "as long as the longest track, or an even part of it");
    for (int pass = 0; pass < std::lround(repeats); ++pass) {
      for (Note note : passes[i].notes) {
        note.start += pass * passes[i].loopLength;
        music.notes.push_back(note);
      }
    }
  }
  return music;
}

}  // namespace engine
