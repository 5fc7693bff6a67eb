#include <cmath>
#include <set>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/scene/scene.h"
#include "game/presentation/vfx/crack_spawner.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

constexpr size_t kWavHeader = 44;
constexpr float kFightSeconds = 30;
/// Above this the master bends the sum down, and a loud fight begins to sound crushed.
constexpr int kSquashed = static_cast<int>(INT16_MAX * kMasterKnee);

/// A fight of the first chapter, heard through the same mixer as in the game and written down as a player hears it.
class FightSoundTest : public RoomTest {};

TEST_F(FightSoundTest, AFightMixedToAFileIsNeitherSilentNorClipped) {
  Audio::StartRecording();
  PlayRoom(R"(
    .s..a..s.
    .........
    ...t.b...
    .........
    .........
    ....@....)",
           "{s: moss_slime, a: thistle_archer, t: tusk_boar, b: bone_footman}");
  Toughen(Hero());
  StepSeconds(kFightSeconds);
  const std::vector<Audio::Cue> cues = Audio::StopRecording();

  std::set<std::string> heard;
  for (const Audio::Cue& cue : cues) heard.insert(cue.path);
  EXPECT_TRUE(
      std::ranges::any_of(heard, [](const std::string& path) { return path.find("Music/") != std::string::npos; }));
  EXPECT_GE(heard.size(), 6u) << "shots, hits, voices and deaths";

  const std::filesystem::path file = PersistentPath("fight.wav");
  Audio::MixToFile(cues, file);
  const std::string wav = ReadFile(file);
  ASSERT_GT(wav.size(), kWavHeader + size_t(kFightSeconds) * engine::kSampleRate);
  const auto* samples = reinterpret_cast<const int16_t*>(wav.data() + kWavHeader);
  const size_t count = (wav.size() - kWavHeader) / 2;
  double squares = 0;
  int peak = 0;
  size_t squashed = 0;
  for (size_t i = 0; i < count; ++i) {
    const int sample = std::abs(static_cast<int>(samples[i]));
    squares += double(sample) * sample;
    peak = std::max(peak, sample);
    squashed += sample >= kSquashed;
  }
  const double rms = std::sqrt(squares / count) / INT16_MAX;
  RecordProperty("peak", std::to_string(double(peak) / INT16_MAX));
  RecordProperty("rms", std::to_string(rms));
  RecordProperty("cues", std::to_string(cues.size()));
  RecordProperty("squashed", std::to_string(squashed));
  EXPECT_GT(rms, 0.03) << "about -30 dBFS";
  EXPECT_GT(peak, INT16_MAX / 4);
  EXPECT_LT(peak, INT16_MAX);
  EXPECT_LT(double(squashed) / count, 1e-4)
      << squashed << " of " << count << " samples; peak " << peak << ", rms " << rms;
}

// The first chapter's boss splits the ground along strips that he marks first: they broke open in silence, and only
// the hero's cry, when one caught him, told that they had struck.
TEST_F(FightSoundTest, ABossesStripsSoundAsTheyBreakOpen) {
  std::vector<std::string> startedThisFrame;
  Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) { startedThisFrame.push_back(path); });
  PlayRoom("....b....\n.........\n.........\n.........\n....@....", "{b: old_stump}");
  Toughen(Hero());
  const auto aStrikesSound = [](const std::string& path) {
    return path != "event:/Game/PlayerProjectileHit" && !path.starts_with("event:/Music/");
  };
  int strips = 0, sounded = 0;
  size_t showing = 0;
  for (int frame = 0; frame < 2000 && strips < 3; ++frame) {
    startedThisFrame.clear();
    Step();
    const size_t shown = SceneManager::FindObjectsOfType<CrackSpawner>().size();
    if (shown > showing) {
      ++strips;
      // Its sound may wait for the next frame.
      bool heard = std::ranges::any_of(startedThisFrame, aStrikesSound);
      startedThisFrame.clear();
      Step();
      heard = heard || std::ranges::any_of(startedThisFrame, aStrikesSound);
      sounded += heard;
    }
    showing = SceneManager::FindObjectsOfType<CrackSpawner>().size();
  }
  ASSERT_GT(strips, 0) << "he struck no strip";
  EXPECT_EQ(sounded, strips);
}

}  // namespace
}  // namespace torvane
