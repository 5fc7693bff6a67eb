#include <cmath>
#include <set>

#include "engine/audio/audio.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/synth.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/scene/scene.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/save/consumables/consumables_info.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

constexpr size_t kWavHeader = 44;
constexpr float kFightSeconds = 30;
/// Above this the master bends the sum down, and a loud fight begins to sound crushed.
constexpr int kSquashed = static_cast<int>(INT16_MAX * kMasterKnee);

/// The RMS of an effect's loudest 50 ms, as synthesised: near enough what the ear takes for the level of a shot.
double Loudness(std::string_view path) {
  const SoundLibrary::Sound* sound = SoundLibrary::Get().Find(path);
  if (!sound) throw std::invalid_argument(fmt::format("no sound {}", path));
  const Samples samples = Synthesise(sound->score);
  const size_t window = engine::kSampleRate / 20;
  double squares = 0, loudest = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    squares += double(samples[i]) * samples[i];
    if (i >= window) squares -= double(samples[i - window]) * samples[i - window];
    loudest = std::max(loudest, squares);
  }
  return std::sqrt(loudest / double(window));
}

/// A fight of the first chapter, heard through the same mixer as in the game and written down as a player hears it.
class FightSoundTest : public RoomTest {
 protected:
  struct Strikes {
    int count = 0;
    int sounded = 0;
  };

  /// Plays a room of one monster, too tough for either to fall, until he has struck three times, each strike told by
  /// one more of the effect `view` showing, and counts the strikes and those whose `sound` started on their frame or
  /// the next.
  Strikes StrikesAndTheirSounds(const std::string& monster, const std::string& view, const std::string& sound) {
    const auto showing = [&] {
      return std::ranges::count_if(SceneManager::FindObjectsOfType<VFXView>(), [&](const Ref<VFXView>& shown) {
        return shown->GetSceneObject()->name.starts_with(view);
      });
    };
    bool heard = false;
    Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) { heard = heard || path == sound; });
    PlayRoom("....m....\n.........\n.........\n.........\n....@....", "{m: " + monster + "}");
    Toughen(Hero());
    for (const Ref<Entity>& enemy : Enemies()) Toughen(enemy);
    Strikes strikes;
    for (int frame = 0; frame < 2000 && strikes.count < 3; ++frame) {
      const auto shown = showing();
      heard = false;
      Step();
      if (showing() > shown) {
        ++strikes.count;
        // Its sound may wait for the next frame.
        if (!heard) Step();
        strikes.sounded += heard;
      }
    }
    return strikes;
  }
};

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

// The hero shoots all fight long, at every monster in reach, and a player must hear his own gun through the monsters'
// shots: the pistol is the first gun of every player and the shot of most others.
TEST_F(FightSoundTest, TheHerosShotIsNotBuriedUnderTheMonstersShots) {
  constexpr double kThreeDecibels = 1.41;
  const double hero = Loudness("Game/Pistol");
  for (const char* monsters : {"Game/EnemyShot", "Game/Spit"}) {
    const double over = Loudness(monsters) / hero;
    EXPECT_LT(over, kThreeDecibels) << fmt::format("{} is {:.1f} dB over the pistol", monsters, 20 * std::log10(over));
  }
}

// The first chapter's boss splits the ground along strips that he marks first: each is heard as it breaks open, rather
// than only the hero's cry, when one catches him, telling that they have struck.
TEST_F(FightSoundTest, ABossesStripsSoundAsTheyBreakOpen) {
  const Strikes strips = StrikesAndTheirSounds("old_stump", "vfx_fissure", "event:/Game/Fissure");
  ASSERT_GT(strips.count, 0) << "he struck no strip";
  EXPECT_EQ(strips.sounded, strips.count);
}

// The ground that a pyre cultist's blast sets burning sizzles as it catches.
TEST_F(FightSoundTest, APyreCultistsBurningGroundSizzlesAsItCatches) {
  const Strikes patches = StrikesAndTheirSounds("pyre_cultist_elite", "vfx_scorch_patch", "event:/Game/Scorch");
  ASSERT_GT(patches.count, 0) << "he set no ground burning";
  EXPECT_EQ(patches.sounded, patches.count);
}

// The hero's feet lift as he falls, but he takes no step, nor as a revive raises him.
TEST_F(FightSoundTest, AFallingHeroTakesNoStep) {
  int steps = 0;
  Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) { steps += path.ends_with("Game/FootStep2"); });
  PlayQuietRoom();
  player.Key("w", 0.5f);
  ASSERT_GT(steps, 0) << "a walk that nobody heard";
  StepSeconds(1);
  steps = 0;
  Kill(Hero());
  StepSeconds(2);
  EXPECT_EQ(steps, 0);

  // Raised, he walks on as before.
  Wallet().SetGems(RevivePrice());
  AnswerTheReviveOffer("positiveButton");
  StepSeconds(1);
  EXPECT_EQ(steps, 0) << "as he rose";
  player.Key("w", 0.5f);
  EXPECT_GT(steps, 0) << "a walk that nobody heard, once raised";
}

}  // namespace
}  // namespace torvane
