#include "drive/autoplay.h"
#include "drive/game_access.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/save/save_game.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// A new player, who has only touches and keys: the driver's bot.
class FirstLaunchTest : public RoomTest {
 protected:
  static constexpr float kPatience = 3600;

  void SetUp() override {
    wearsSpellGuns = true;
    BootToUiScene("local");
  }

  void PlayUntil(std::string_view screen) {
    ASSERT_TRUE(player.Autoplay(kPatience, screen)) << drive::GameState().Dump();
  }

  /// The journal has a line of the level reached for each run that has ended.
  static long RunEndsInTheJournal() { return CountInFile(Get<IEventManager>()->GetCurrentPath(), "CoreLevelReached"); }

  /// These rooms are not about his health.
  void PlayToughenedToMenu() {
    for (float played = 0; played < kPatience && !player.IsScreenOpen(ScreensNames::Menu); ++played) {
      if (Hero() && Hero()->GameObjectController) Toughen(Hero());
      (void)player.Autoplay(1, ScreensNames::Menu);
    }
    ASSERT_TRUE(player.IsScreenOpen(ScreensNames::Menu)) << drive::GameState().Dump();
  }
};

TEST_F(FirstLaunchTest, LeadsThroughTheTutorialAndThePrologueAndWinsTheFirstChapter) {
  PlayUntil(ScreensNames::Menu);
  EXPECT_TRUE(Get<SaveGame>()->TutorialStates.TutorialLevelsWereFinished);
  EXPECT_EQ(Get<LocalDataBase>()->GameModeStates, GameModeState::Prologue);
  // The tutorial's rooms and the prologue's first chapter have each ended a run, once.
  EXPECT_EQ(RunEndsInTheJournal(), 2);

  PlayUntil(ScreensNames::Joystick);
  PlayToughenedToMenu();
  EXPECT_EQ(Get<LocalDataBase>()->GameModeStates, GameModeState::Normal);

  player.WaitScreen(ScreensNames::ChooseDisplayName);
  player.Wait(1);
  player.Tap("nameInputField");
  for (int letter = 0; letter < 20; ++letter) player.Key("backspace");
  player.Type("Wren");
  player.Tap("applyButton");
  ASSERT_TRUE(player.WaitUntil([this] { return player.CanTap("startButton"); }));

  PlayUntil(ScreensNames::Joystick);
  PlayToughenedToMenu();
  EXPECT_EQ(Get<SaveGame>()->LastUnlockedChapterIndex(), 1);
}

TEST_F(FirstLaunchTest, AHeroWhoNeverDodgesDiesInTheFirstChapter) {
  PlayUntil(ScreensNames::ChooseDisplayName);
  PlayUntil(ScreensNames::Joystick);
  player.Bot().style.dodges = false;
  PlayUntil(ScreensNames::Menu);
  EXPECT_EQ(Get<SaveGame>()->LastUnlockedChapterIndex(), 0);
}

TEST_F(FirstLaunchTest, AHeroLostInTheTutorialGoesThroughItAgain) {
  PlayUntil(ScreensNames::Joystick);
  Kill(Hero());
  ASSERT_TRUE(player.WaitUntil([this] { return player.CanTap("negativeButton"); }));
  player.Tap("negativeButton");
  // The menu's play button waits for the tutorial's rooms to be over: a menu would leave him nothing to do.
  PlayUntil(ScreensNames::Joystick);
  EXPECT_EQ(Get<LocalDataBase>()->GameModeStates, GameModeState::Tutorial);
  EXPECT_EQ(Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex, 0);
  EXPECT_GT(Health(Hero()), 0);
  EXPECT_FALSE(Get<SaveGame>()->TutorialStates.TutorialLevelsWereFinished);

  PlayUntil(ScreensNames::Menu);
  EXPECT_TRUE(Get<SaveGame>()->TutorialStates.TutorialLevelsWereFinished);
  EXPECT_EQ(Get<LocalDataBase>()->GameModeStates, GameModeState::Prologue);
}

// The tutorial's rooms keep no run's file: a game killed in one of them comes back into it, its fight to play again.
TEST_F(FirstLaunchTest, AGameKilledInTheTutorialComesBackInTheRoomItWasIn) {
  const auto room = [] { return Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex; };
  constexpr int kThirdRoom = 2;
  for (float played = 0; played < kPatience && !(room() == kThirdRoom && Hero()); ++played) (void)player.Autoplay(1);
  ASSERT_EQ(room(), kThirdRoom) << drive::GameState().Dump();

  RestartAsKilled(FilesOnDisk());
  BootToUiScene("local");
  ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
  EXPECT_EQ(Get<LocalDataBase>()->GameModeStates, GameModeState::Tutorial);
  EXPECT_EQ(room(), kThirdRoom);
  PlayUntil(ScreensNames::Menu);
  EXPECT_TRUE(Get<SaveGame>()->TutorialStates.TutorialLevelsWereFinished);
}

}  // namespace
}  // namespace torvane
