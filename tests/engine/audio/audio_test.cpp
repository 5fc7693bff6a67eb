#include "engine/audio/audio.h"

#include <chrono>
#include <thread>

#include "engine/assets/content.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/sound_recipe.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/base/scope_guard.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class AudioTest : public EngineTest {
 protected:
  AudioTest() {
    Content::AddFile("sounds/test.yaml", R"(
Test/Beep: sine A4 .5
Test/Echo: pluck C5 .3 echo .2
Test/Calm: {tempo: 120, tracks: ["flute | C4:2 - . | E4+G4:4", "kick | x ."]}
Test/Wild: {tempo: 240, tracks: ["saw | C4 D4"]}
)");
  }
};

TEST_F(AudioTest, ARecipeSoundsAtItsPitchForItsLength) {
  const Samples samples = Synthesise(ParseSoundRecipe("sine A4 .5"));
  EXPECT_EQ(samples.size(), kSampleRate / 2);
  int rises = 0;
  for (size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
  EXPECT_NEAR(rises, 220, 1);
}

TEST_F(AudioTest, ShortTracksRepeatToFillTheLoop) {
  const Score& score = SoundLibrary::Get().Find("Test/Calm")->score;
  EXPECT_EQ(score.notes.size(), 3 + 4);
  EXPECT_EQ(score.notes[0].length, 0.75f);
  EXPECT_EQ(Synthesise(score).size(), 2 * kSampleRate);
}

TEST_F(AudioTest, ABadRecipeOrAnUnevenTuneIsRefused) {
  for (const char* recipe :
       {"", "sine 440", "kazoo 440 1", "sine H4 1", "sine 0 1", "sine 440 1e9", "sine 440 1 vol", "sine 440 1 +"}) {
    EXPECT_THROW(ParseSoundRecipe(recipe), std::invalid_argument) << recipe;
  }
  const std::vector<std::string> uneven = {"bass | C2 C2 C2", "kick | x ."};
  EXPECT_THROW(ParseMusic(120, uneven), std::invalid_argument);
}

// A recipe that cannot be read is told with its place, and costs its own event alone.
TEST_F(AudioTest, AMistakenRecipeIsToldWhereItIsAndSilencesOnlyItsOwnEvent) {
  Content::AddFile("sounds/mixed.yaml", "Test/Good: sine A4 .2\nTest/Bad: kazoo A4 .2\nTest/AlsoGood: hat 8000 .1\n");
  ExpectError("sounds/mixed.yaml:2");
  EXPECT_FALSE(Audio::HasEvent("Test/Bad"));
  EXPECT_FALSE(Audio::Play("Test/Bad"));
  for (const char* good : {"Test/Good", "Test/AlsoGood", "Test/Beep"})
    EXPECT_TRUE(Audio::Play(good).IsPlaying()) << good;
}

TEST_F(AudioTest, EverySoundIsAudibleAndNoneIsBentOnItsOwn) {
  // A sound that reaches the knee alone is crushed in every busy moment, as a boss's entrance would be.
  for (const auto& [path, sound] : SoundLibrary::Get().Sounds()) {
    float peak = 0;
    for (const float sample : Synthesise(sound.score))
      peak = std::isfinite(sample) ? std::max(peak, std::abs(sample)) : 2;
    EXPECT_GT(peak, 0.02f) << path;
    EXPECT_LT(peak, kMasterKnee) << path;
  }
}

TEST_F(AudioTest, PlaysTheSameWithAndWithoutADevice) {
  const ScopedVariable audioDriver("SDL_AUDIODRIVER", "absent");
  for (const std::string driver : {"absent", "dummy"}) {
    audioDriver.Set(driver);
    EXPECT_EQ(Audio::OpenDevice(), driver == "dummy");
    Audio::LoadBank("sounds/test");
    EXPECT_FALSE(Audio::Play("event:/Test/Missing"));

    const SoundInstance beep = Audio::Play("event:/Test/Beep"), calm = Audio::Play("Test/Calm");
    EXPECT_TRUE(beep.IsPlaying());
    StepSeconds(5);
    EXPECT_FALSE(beep.IsPlaying());
    EXPECT_TRUE(calm.IsPlaying());
    Audio::Play("Test/Wild");
    EXPECT_FALSE(calm.IsPlaying());
    Audio::StopAll(AudioBus::Effects);
    EXPECT_EQ(Audio::CurrentMusic(), "Test/Wild");
  }
}

// An echo plays until its third repeat has died away: an effect taken as ended after the first could be neither stopped
// nor counted in its tail.
TEST_F(AudioTest, AnEchoPlaysUntilItsLastRepeatHasDiedAway) {
  const Score& score = SoundLibrary::Get().Find("Test/Echo")->score;
  EXPECT_NEAR(static_cast<float>(Synthesise(score).size()) / kSampleRate, 0.3f + 3 * 0.2f, 1e-3f);
  const SoundInstance echo = Audio::Play("Test/Echo");
  StepSeconds(0.8f);
  EXPECT_TRUE(echo.IsPlaying());
  StepSeconds(0.2f);
  EXPECT_FALSE(echo.IsPlaying());
}

// Fifty monsters that die or shoot together would sound as one effect fifty times as loud: a few copies are heard.
TEST_F(AudioTest, ACrowdDoingOneThingIsHeardAsAFewCopies) {
  Audio::StartRecording();
  for (int copy = 0; copy < 6; ++copy) {
    Audio::Play("Test/Beep");
    StepSeconds(0.08f);
  }
  StepSeconds(1);
  Audio::Play("Test/Beep");
  StepSeconds(0.1f);
  EXPECT_EQ(Audio::StopRecording().size(), 5u) << "four at a time, and one more once they have ended";
}

// A shot's sound that the mixer drops must not hand its caller another shot's copy, which stopping would silence.
TEST_F(AudioTest, ADroppedCopyIsAnInstanceOfItsOwnThatHasEnded) {
  struct Case {
    const char* why;
    int copiesBefore;
    float gap;
  };
  for (const Case& each : {Case{"one that starts with another", 1, 0.01f}, Case{"a fifth at a time", 4, 0.08f}}) {
    std::vector<SoundInstance> heard;
    for (int copy = 0; copy < each.copiesBefore; ++copy) {
      heard.push_back(Audio::Play("Test/Beep"));
      StepSeconds(each.gap);
    }
    const SoundInstance dropped = Audio::Play("Test/Beep");
    EXPECT_TRUE(dropped.IsValid()) << each.why;
    EXPECT_FALSE(dropped.IsPlaying()) << each.why;
    dropped.SetVolume(0);
    dropped.Stop();
    for (const SoundInstance& copy : heard) EXPECT_TRUE(copy.IsPlaying()) << each.why;
    Audio::StopAll(AudioBus::Master, false);
  }
}

// A bank is made in the background, and a sound that plays before the worker has come to it is made as it plays: the
// worker must pass it by rather than make it again, as one that plays while the worker makes it must wait for that.
TEST_F(AudioTest, ASoundPlayedWhileItsBankIsBeingMadeIsMadeOnce) {
  // The worker takes them in this order: the long loop keeps it busy while the two effects play.
  Content::AddFile("sounds/made.yaml", R"(
Made/1Long: {tempo: 60, tracks: ["pad | C3+E3+G3:32 A2+C3+E3:32", "bass | C2:16 G2:16 A2:16 E2:16"]}
Made/2Hit: noise 1800>120 .3
Made/3Zap: saw 900>200 .2
Made/4Last: {tempo: 240, tracks: ["kick | x ."]}
)");
  const ScopedVariable audioDriver("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(Audio::OpenDevice());
  Audio::LoadBank("sounds/made");
  Audio::Play("Made/2Hit");
  Audio::Play("Made/3Zap");
  // Music is made only in the background, and the last of the bank once the worker has passed the rest.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (Audio::SynthesisCount("Made/4Last") == 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (const char* path : {"Made/1Long", "Made/2Hit", "Made/3Zap", "Made/4Last"})
    EXPECT_EQ(Audio::SynthesisCount(path), 1) << path;
}

TEST_F(AudioTest, MixesCuesToAFile) {
  const Audio::Cue cues[] = {{"Test/Beep"}, {"Test/Beep", 1}};
  Audio::MixToFile(cues, PersistentPath("mix.wav"));
  const std::string wav = ReadFile(PersistentPath("mix.wav"));
  EXPECT_TRUE(wav.starts_with("RIFF"));
  EXPECT_EQ(wav.size(), 44 + 3 * kSampleRate);
}

TEST_F(AudioTest, RecordsWhatTheDeviceWouldPlay) {
  const ScopeGuard restore([] { Audio::SetBusVolume(AudioBus::Effects, 1); });
  Audio::SetBusVolume(AudioBus::Effects, 0.5f);
  Audio::StartRecording();
  Audio::Play("Test/Beep");
  Audio::Play("Test/Beep");
  StepSeconds(0.2f);
  Audio::Play("Test/Calm");
  StepSeconds(3);
  Audio::StopAll(AudioBus::Music);
  Audio::Play("Test/Beep");
  StepSeconds(0.1f);
  const std::vector<Audio::Cue> cues = Audio::StopRecording();

  ASSERT_EQ(cues.size(), 3u) << "a copy that starts with another is dropped";
  EXPECT_EQ(cues[0].volume, 0.5f);
  EXPECT_EQ(cues[0].length, 0) << "it ended by itself";
  EXPECT_NEAR(cues[1].time, 0.2f, 0.03f);
  EXPECT_NEAR(cues[1].length, 3 + 0.8f, 0.03f) << "music plays on until it has faded";
  EXPECT_NEAR(cues[2].length, 0.1f, 0.03f) << "what still plays is cut where the recording stops";

  Audio::MixToFile(cues, PersistentPath("mix.wav"));
  const std::string wav = ReadFile(PersistentPath("mix.wav"));
  EXPECT_NEAR((wav.size() - 44) / 2.0 / kSampleRate, cues[1].time + cues[1].length, 0.01) << "the 2 s loop repeats";
}

}  // namespace
}  // namespace engine
