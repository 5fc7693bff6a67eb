#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "game/presentation/sound/fmod_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

/// The game's own sound service over the engine's mixer, with the banks and settings of the root scene.
class SoundManagerTest : public ServicesTest {
 protected:
  SoundManagerTest() {
    UseRootScene();
    sound = Get<ISoundManager>().As<FMODSoundManager>();
    EXPECT_TRUE(StepUntil([this] { return sound->IsInitialized() && sound->OneShotSound(SoundsVariables::Click); }));
  }

  Ref<FMODSoundManager> sound;
};

TEST_F(SoundManagerTest, AnEffectWithoutAPathIsRefusedQuietlyAndAnUnknownOneFallsBackOnce) {
  const int notes = CountLogged("[FMOD]");
  EXPECT_FALSE(sound->OneShotSound(""));
  EXPECT_EQ(CountLogged("[FMOD]"), notes);

  EXPECT_FALSE(sound->OneShotSound("event:/UI/NoSuchSound"));
  EXPECT_TRUE(sound->PlayOneShotWithFallback("event:/UI/NoSuchSound", SoundsVariables::Click));
  EXPECT_EQ(CountLogged("fallback to sfx"), 1);
}

TEST_F(SoundManagerTest, MusicAskedForWhileSwitchedOffStartsWhenItIsSwitchedOn) {
  sound->SetVolumeBgm(0);
  sound->PlayBackGround(SoundsVariables::MenuMusic);
  StepSeconds(3);
  EXPECT_EQ(Audio::CurrentMusic(), "");

  sound->SetVolumeBgm(1);
  EXPECT_EQ(Audio::CurrentMusic(), SoundsVariables::MenuMusic);

  sound->SetVolumeBgm(0);
  StepSeconds(3);
  EXPECT_EQ(Audio::CurrentMusic(), "") << "switched off, the track fades out";
}

// A run's music plays through every room of a chapter, for ten minutes and more: played once, a piece of 30 s would be
// heard to start over and over in a long fight.
TEST_F(SoundManagerTest, TheRunsMusicGoesOnForAMinuteBeforeItComesRound) {
  const std::filesystem::path file = PersistentPath("run_music.wav");
  Audio::MixToFile(std::vector<Audio::Cue>{{.path = SoundsVariables::BackMusic}}, file);
  constexpr size_t kWavHeader = 44;
  EXPECT_GE((ReadFile(file).size() - kWavHeader) / sizeof(int16_t), size_t(60 * engine::kSampleRate));
}

}  // namespace
}  // namespace torvane
