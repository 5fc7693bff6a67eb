#include <functional>

#include "drive/game_access.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/json.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/characteristics_manager.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/progression/core_progressions_config.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/run/session_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/storage_file.h"
#include "game/server/nakama_session_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/widgets/bars/progress_bar.h"
#include "support/game/run_flow_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// A run that the game, started again, offers to go on with.
class ResumeTest : public RunFlowTest {
 protected:
  /// Gives the run up, back to the menu, where `armTheKill` has `KillHere` called at some moment of the next run's
  /// start; starts that run, then the game again on the files of that moment, and goes on with the run to its hero.
  void ResumeTheNextRunKilledAsItBegins(const std::function<void()>& armTheKill) {
    GiveUpTheRun();
    LeaveResult();
    player.WaitScreen(ScreensNames::Menu);
    armTheKill();
    Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
    ASSERT_TRUE(player.WaitUntil([&] { return _filesAtTheKill.has_value(); }))
        << "The moment to kill the game at never came";
    RestartAsKilled(*_filesAtTheKill);
    AnswerTheOffer("Yes");
    ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
  }
};

// The run's end resets the live run, its revives too, before the save that credits it lands: a game killed then must
// find the run's file as the run left it, not with the revive that a new run begins with.
TEST_F(ResumeTest, AGameKilledAsTheRunEndsResumesItWithTheRevivesItHad) {
  Progress().SetReviveCount(0);
  Progress().OnReviveCountChanged.Subscribe(kNoOwner, [&](int revives) {
    if (revives == 1) KillHere();
  });
  ASSERT_NO_FATAL_FAILURE(GiveUpTheRunAndRestartAsKilledThere());
  AnswerTheOffer("Yes");
  ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
  EXPECT_EQ(Progress().ReviveCount(), 0);
  EXPECT_EQ(Progress().Consumables->Gold(), kLoot);
}

// Until a resumed run's first room writes its file again, that file is all that holds the run.
TEST_F(ResumeTest, AGameKilledAsAResumedRunLoadsResumesItAgain) {
  const std::vector<std::string> abilities = Progress().PlayerEffects;
  const float health = Hero()->MainParams->FloatOr("health");
  Restart();
  BootToUiScene();
  std::optional<Files> asTheRoomLoads;
  Get<SessionManager>()->OnMenuToGame.Subscribe(kNoOwner, [&] { asTheRoomLoads = FilesOnDisk(); });
  player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
  player.Wait(1);
  player.Tap("Yes");
  ASSERT_TRUE(player.WaitUntil([&] { return asTheRoomLoads.has_value(); }));
  RestartAsKilled(*asTheRoomLoads);
  ExpectResumedWith(health, abilities);
}

// The offer must be answered: "No" ends the run, so neither Escape nor a tap beside the window takes it as an answer,
// and the run waits for one.
TEST_F(ResumeTest, EscapeLeavesTheOfferToGoOnWithTheRunWaitingForItsAnswer) {
  const std::vector<std::string> abilities = Progress().PlayerEffects;
  const float health = Hero()->MainParams->FloatOr("health");
  Restart();
  BootToUiScene();
  player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
  player.Wait(1);
  player.Key("escape");
  player.TapAt({20, 20});
  player.Wait(1);
  EXPECT_TRUE(Get<ScreenManager>()->IsScreenOpen(ScreensNames::AdvancedAgreementDialogScreen));
  EXPECT_FALSE(Get<ScreenManager>()->IsScreenOpen(ScreensNames::RewardDialogScreen)) << "the run was given up";
  player.Tap("Yes");
  ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
  EXPECT_EQ(Hero()->MainParams->FloatOr("health"), health);
  EXPECT_EQ(Progress().PlayerEffects, abilities);
}

/// A chapter's run, begun from a save of its own or, without one, the first chapter's, as the run flow begins it.
struct ChapterRun {
  const char* name;
  const char* save;
};

class ResumedRunReviveTest : public ResumeTest, public testing::WithParamInterface<ChapterRun> {
 protected:
  void SetUp() override {
    if (!GetParam().save) return ResumeTest::SetUp();
    BootToMenu();
    ASSERT_TRUE(drive::LoadSave(GetParam().save));
    RelaunchToMenu();
    // The bot answers the name dialog and presses start.
    ASSERT_TRUE(player.Autoplay(120, ScreensNames::AbilityChoose));
    TakeTheMiddleCards();
    ASSERT_TRUE(player.WaitUntil([] {
      const Ref<LocalDataBase> run = Get<LocalDataBase>();
      return run->PlayerEntity && run->RoomModel->gameStage >= GameStage::Battle;
    }));
    ASSERT_GE(Get<LocalDataBase>()->LevelModel()->CurrentStageIndex, 13);
    CollectSomeGold();
  }
};

// A run has one revive, for a death that no extra life takes, late or early: taken up again after the game was closed,
// it keeps the revive that it has not used, and not the one that it has.
TEST_P(ResumedRunReviveTest, KeepsTheReviveItHasNotUsedAndNotTheOneItHas) {
  Wallet().SetGems(RevivePrice());
  const std::vector<std::string> abilities = Progress().PlayerEffects;
  const float health = Hero()->MainParams->FloatOr("health");
  Restart();
  ExpectResumedWith(health, abilities);
  KillHero();
  AnswerTheReviveOffer("positiveButton");
  ASSERT_TRUE(player.WaitUntil([] { return !Progress().IsPlayerDead; }, 5));
  const float revived = Hero()->MainParams->FloatOr("health");

  Restart();
  ExpectResumedWith(revived, abilities);
  KillHero();
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ReviveScreen));
}

INSTANTIATE_TEST_SUITE_P(Chapters, ResumedRunReviveTest,
                         testing::Values(ChapterRun{"first", nullptr}, ChapterRun{"late_14", "config/save/late_14"},
                                         ChapterRun{"late_16", "config/save/late_16"}),
                         RowNamedByItsName());

// The offer comes at start-up over the loading screen's title: it stands under the title's name and motto, whole on the
// screen, rather than cover them.
TEST_F(ResumeTest, TheOfferToGoOnWithTheRunStandsUnderTheTitle) {
  Restart();
  BootToUiScene();
  player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
  player.Wait(1);
  const auto screens = Get<ScreenManager>();
  const Ref<Transform> logo =
      screens->GetLoadedScreen(ScreensNames::LoadingScreen)->GetTransform()->Find("background/logo");
  const Ref<Transform> window = screens->GetLoadedScreen(ScreensNames::AdvancedAgreementDialogScreen)
                                    ->GetTransform()
                                    ->Find("screenContent/window");
  ASSERT_TRUE(logo && window);
  const Rect title = RectTransform::Of(*logo)->ScreenRect();
  const Rect offer = RectTransform::Of(*window)->ScreenRect();
  EXPECT_LE(offer.YMax(), title.YMin()) << "the offer covers the title";
  EXPECT_GE(offer.YMin(), 0) << "the offer runs off the screen";
}

// Over the loading screen the offer leaves the title's picture under its shade, but not the loading's tip, a new one
// every few seconds, nor its bar, which would show through it; they come back as the run loads.
TEST_F(ResumeTest, TheOfferToGoOnWithTheRunHidesTheLoadingsTipAndBarUntilItIsTaken) {
  Restart();
  BootToUiScene();
  player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
  player.Wait(1);
  const Ref<ScreenBase> loading = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::LoadingScreen);
  ASSERT_TRUE(loading);
  const Ref<Transform> tip = loading->GetTransform()->FindDescendant("tip");
  const Ref<Transform> bar = loading->GetTransform()->FindDescendant("progressBar");
  ASSERT_TRUE(tip && bar);
  EXPECT_FALSE(tip->GetSceneObject()->ActiveInHierarchy()) << "the loading's tip shows under the offer";
  EXPECT_FALSE(bar->GetSceneObject()->ActiveInHierarchy()) << "the loading's bar shows under the offer";
  EXPECT_TRUE(loading->GetTransform()->FindDescendant("background")->GetSceneObject()->ActiveInHierarchy());

  player.Tap("positiveButton");
  ASSERT_FALSE(player.IsScreenOpen(ScreensNames::AdvancedAgreementDialogScreen));
  ASSERT_TRUE(player.IsScreenOpen(ScreensNames::LoadingScreen)) << "the run loaded in a blink";
  EXPECT_TRUE(tip->GetSceneObject()->ActiveInHierarchy()) << "the run loads without its tip";
  EXPECT_TRUE(bar->GetSceneObject()->ActiveInHierarchy()) << "the run loads without its bar";
}

// A ban or a demand to update that comes while the offer to go on with the run is up stands over it: taken, the run
// would go on over the save that the ban has just emptied, or on a version that the server no longer serves.
TEST_F(ResumeTest, ABanOrARequiredUpdateStandsOverTheOfferToGoOnWithTheRun) {
  Restart();
  BootToUiScene();
  player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
  player.Wait(1);
  ASSERT_TRUE(player.CanTap("Yes"));

  Get<INakamaSessionManager>()->UnauthorizedOperation().Raise();
  player.WaitScreen(ScreensNames::SingleButtonDialogScreen);
  player.Wait(1);
  EXPECT_FALSE(player.CanTap("Yes")) << "under the ban";
  Get<INakamaSessionManager>()->UpdateCheck().Raise();
  player.WaitScreen(ScreensNames::CheckForUpdatesScreen);
  player.Wait(1);
  EXPECT_TRUE(player.CanTap("marketButton"));
  EXPECT_FALSE(player.CanTap("Yes")) << "under the update";
}

TEST_F(ResumeTest, ARunResumesWithItsAbilitiesHealthAndLoot) {
  Hero()->MainParams->SetFloat("health", 42);
  Get<PlayerProgressManager>()->SaveGameSession();
  const std::vector<std::string> abilities = Progress().PlayerEffects;
  ASSERT_FALSE(abilities.empty());

  Restart();
  ExpectResumedWith(42, abilities);
}

// The bot answers as a player who wants his run: it takes back the run that a launch offers, and, asked whether to
// leave one from the pause, stays and plays on.
TEST_F(ResumeTest, TheBotTakesBackAnUnfinishedRunAndStaysInOneThatItIsAskedToLeave) {
  Restart();
  BootToUiScene();
  player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
  ASSERT_TRUE(player.Autoplay(60, ScreensNames::Joystick));
  EXPECT_EQ(Progress().Consumables->Gold(), kLoot);

  ASSERT_TRUE(player.WaitUntil([this] { return player.CanTap("pauseButton"); }));
  for (const char* target : {"pauseButton", "homeButton"}) {
    player.Tap(target);
    player.Wait(1);
  }
  ASSERT_TRUE(player.IsScreenOpen(ScreensNames::AgreementSecondDialog));
  EXPECT_TRUE(player.Autoplay(5, ScreensNames::Joystick));
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::Pause));
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::RewardDialogScreen));
  EXPECT_EQ(Progress().Consumables->Gold(), kLoot);
}

// The resumed run's HUD is new: it shows the level and the share of it that the run has, rather than playing a level-up
// that never was and standing empty until the next kill.
TEST_F(ResumeTest, AResumedRunsLevelBarShowsHowFarItsLevelHasFilled) {
  Progress().PlayerLevel = 2;
  Hero()->MainParams->SetFloat(CharacteristicsNames::Experience,
                               At(Get<CoreProgressionsConfig>()->CoreProgression(), 2) / 2.0f);
  Get<PlayerProgressManager>()->SaveGameSession();

  RestartAndAnswer("Yes");
  ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
  const auto hud = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::GameHud());
  const auto bar = hud->GetTransform()->Find("expBar")->GetComponent<ContinuousAnimatedProgressBar>();
  for (int frame = 0; frame < 100; ++frame) {
    player.Wait(0.02f);
    ASSERT_NEAR(bar->ViewProgress(), 0.5f, 0.01f) << "after " << frame << " frames";
  }
  EXPECT_EQ(hud->GetTransform()->Find("expBar/levelText")->GetComponent<Text>()->GetText(), "Level 3");
}

TEST_F(ResumeTest, AKilledGameResumesTheRunAsItWasLastStored) {
  Hero()->MainParams->SetFloat("health", 42);
  Get<PlayerProgressManager>()->SaveGameSession();
  const std::vector<std::string> abilities = Progress().PlayerEffects;

  const auto onDisk = FilesOnDisk();
  Progress().Consumables->SetGold(kLoot + 5);
  Hero()->MainParams->SetFloat("health", 7);
  RestartAsKilled(onDisk);

  ExpectResumedWith(42, abilities);
}

TEST_F(ResumeTest, AGameKilledInARoomNotYetWonComesBackBeforeTheGateThatLedThereAndThenFightsIt) {
  const auto fightingIn = [](int room) {
    const Ref<LocalDataBase> run = Get<LocalDataBase>();
    return Hero() && run->LevelModel()->CurrentLevelIndex == room && run->RoomModel->gameStage == GameStage::Battle;
  };
  // The chapter's second room is the best that he has won yet, which the save stores as he leaves it.
  ASSERT_TRUE(AutoplayUntil([] { return InAClearedRoom(1); }, 300, 1));
  const std::string won = Get<LocalDataBase>()->LevelModel()->CurrentLevelName;
  player.Wait(2);
  TakeTheMiddleCards();
  PassTheGate();
  ASSERT_TRUE(player.WaitUntil([&] { return fightingIn(2); }));
  const std::string fought = Get<LocalDataBase>()->LevelModel()->CurrentLevelName;
  // What the game stores of the run as it goes (an ability, a pause, the window closed) names the room of the fight.
  Get<PlayerProgressManager>()->SaveGameSession();

  RestartAsKilled(FilesOnDisk());
  AnswerTheOffer("Yes");
  ASSERT_TRUE(player.WaitUntil([] { return Hero() && InAClearedRoom(); }));
  // Not the room that he was fighting in, its monsters gone: he would walk through it for nothing.
  EXPECT_EQ(Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex, 1);
  // Nor that room's ground, emptied, in the place of the one before: a boss's room would come back with the bargain or
  // the game that comes once the boss has fallen, and no boss.
  EXPECT_EQ(Get<LocalDataBase>()->LevelModel()->CurrentLevelName, won) << "the fight was in " << fought;
  player.Wait(2);
  TakeTheMiddleCards();
  PassTheGate();
  EXPECT_TRUE(player.WaitUntil([&] { return fightingIn(2); }));
}

/// Where a run that has won the chapter's second room is given up: in that room, or past its gate in the third room's
/// fight, or where the run comes back to when the game is killed in that fight.
struct LeftInARoom {
  const char* name;
  bool passesTheGate;
  bool isKilledThere;
  /// What the result and the menu show.
  const char* rooms;
  /// The chapter's best room before the run, where an earlier one had gone further, and what the menu shows then.
  int bestBefore = 0;
  const char* menuRooms = nullptr;
};

class RoomCountTest : public RunFlowTest, public testing::WithParamInterface<LeftInARoom> {
 protected:
  /// The text of the visible element of that name.
  std::string TextOf(std::string_view name) const {
    const Json ui = player.Ui();
    for (const Json& element : ui.Items()) {
      if (element["name"].AsString() == name) return element["text"].AsString();
    }
    return "(no " + std::string(name) + ")";
  }
};

// The result of a run given up and the menu after it count the same rooms: those whose gates it has passed. A game
// killed in the third room's fight comes back in the second, won, before the gate that it had passed.
TEST_P(RoomCountTest, TheResultAndTheMenuCountTheSameRooms) {
  const LeftInARoom& left = GetParam();
  if (left.bestBefore) {
    Get<SaveGame>()->CurrentChapterTopStageData().SetChapterTopStage(
        Get<LocalDataBase>()->LevelModel()->CurrentStageIndex, left.bestBefore);
    Progress().PrevLevelIndexMax = left.bestBefore;
  }
  ASSERT_TRUE(AutoplayUntil([] { return InAClearedRoom(1); }, 300, 1));
  player.Wait(2);
  TakeTheMiddleCards();
  if (left.passesTheGate) {
    PassTheGate();
    ASSERT_TRUE(player.WaitUntil([] {
      return Hero() && Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex == 2 &&
             Get<LocalDataBase>()->RoomModel->gameStage == GameStage::Battle;
    }));
  }
  if (left.isKilledThere) {
    RestartAsKilled(FilesOnDisk());
    AnswerTheOffer("Yes");
    ASSERT_TRUE(player.WaitUntil([] { return Hero() && InAClearedRoom(1); }));
    player.Wait(2);
    TakeTheMiddleCards();
  }
  GiveUpTheRun();
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  player.Wait(4);
  EXPECT_EQ(TextOf("progressLevelsText"), left.rooms);
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
  player.Wait(2);
  EXPECT_EQ(TextOf("topStageText"), left.menuRooms ? left.menuRooms : left.rooms);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomCountTest,
                         testing::Values(LeftInARoom{"InTheRoomWon", false, false, "Rooms 0/29"},
                                         LeftInARoom{"InTheNextRoomsFight", true, false, "Rooms 1/29"},
                                         LeftInARoom{"ResumedAfterAKillInTheNextRoomsFight", true, true, "Rooms 1/29"},
                                         LeftInARoom{"ResumedThereWhereAnEarlierRunWentFurther", true, true,
                                                     "Rooms 1/29", 4, "Rooms 4/29"}),
                         RowNamedByItsName());

TEST_F(ResumeTest, AnAbilityTakenJustBeforeTheGameIsKilledIsStillThereWhenTheRunResumes) {
  Get<CharacteristicsManager>()->ChooseAbilityAsync().Forget();
  player.WaitScreen(ScreensNames::AbilityChoose);
  TakeTheMiddleCards();
  player.Wait(0.1f);
  Get<LocalDataBase>()->SavePlayer();
  const std::vector<std::string> abilities = Progress().PlayerEffects;
  ASSERT_EQ(abilities.size(), 2u);

  RestartAsKilled(FilesOnDisk());
  AnswerTheOffer("Yes");
  ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
  player.Wait(1);
  Get<LocalDataBase>()->SavePlayer();
  EXPECT_EQ(Progress().PlayerEffects, abilities);
}

// The levels that a run reached in its last fight wait for the room's end, which never came: a new run must not owe
// their cards. Its file is written as its first room loads, before its hero is made, and a game killed then would
// resume it with them.
TEST_F(ResumeTest, TheCardsOfLevelsThatARunReachedAsItEndedAreNotOwedByTheNextOne) {
  Get<CharacteristicsManager>()->AddCoreLevel();
  Get<CharacteristicsManager>()->AddCoreLevel();
  ASSERT_EQ(Progress().AbilitiesReadyCount, 2);
  ASSERT_NO_FATAL_FAILURE(ResumeTheNextRunKilledAsItBegins(
      [&] { Get<SessionManager>()->OnLoadedNextLevel.Subscribe(kNoOwner, [&] { KillHere(); }); }));
  EXPECT_EQ(Progress().AbilitiesReadyCount, 0);
}

// A new run's file, written as it begins, is all that holds it while its screens load: it must not carry the abilities
// that the run before picked, which its pool would then not offer again.
TEST_F(ResumeTest, ANewRunKilledAsItsScreensLoadHoldsNoneOfTheLastRunsPicks) {
  ASSERT_FALSE(Get<AbilitiesPoolManager>()->PoolData->PickedAbilities.empty());
  ASSERT_NO_FATAL_FAILURE(ResumeTheNextRunKilledAsItBegins([&] {
    Get<ISaveGameManager>()->OnSaved().Subscribe(kNoOwner, [&] {
      if (PlayerProgressManager::IsUncompletedSessionExists()) KillHere();
    });
  }));
  EXPECT_TRUE(Get<AbilitiesPoolManager>()->PoolData->PickedAbilities.empty());
}

// Else closing the game would deal the cards again, and a reroll paid for would come back for free.
TEST_F(ResumeTest, AGameKilledOverTheCardsOfALevelUpDealsTheSameOnesWhenTheRunResumes) {
  using Names = std::vector<std::string>;
  const auto killAndResume = [&] {
    RestartAsKilled(FilesOnDisk());
    AnswerTheOffer("Yes");
    player.WaitScreen(ScreensNames::AbilityChoose);
    player.Wait(2);
  };
  const auto take = [&](const char* card) {
    player.Tap(card);
    ASSERT_TRUE(player.WaitUntil([&] { return !player.IsScreenOpen(ScreensNames::AbilityChoose); }, 3));
    player.Wait(0.1f);
    Get<LocalDataBase>()->SavePlayer();
  };
  OfferALevelUpsCards();
  const Names dealt = Progress().AbilitiesReadyToReceive.value();
  const std::optional<Names> reroll = Progress().RerollAbilitiesReadyToReceive;
  ASSERT_TRUE(reroll);
  killAndResume();
  EXPECT_EQ(Progress().AbilitiesReadyToReceive, dealt);
  EXPECT_EQ(Progress().RerollAbilitiesReadyToReceive, reroll);
  take("card2");
  EXPECT_EQ(Progress().PlayerEffects.back(), dealt[1]);

  Get<SaveGame>()->NormalGameProgress.LastUnlockedChapterIndex = 1;
  Wallet().SetGems(50);
  OfferALevelUpsCards();
  const Names rerolled = Progress().RerollAbilitiesReadyToReceive.value();
  player.Tap("gemsRerollButton");
  const int gemsLeft = Wallet().Gems();
  ASSERT_LT(gemsLeft, 50);
  killAndResume();
  EXPECT_EQ(Progress().AbilitiesReadyToReceive, rerolled);
  EXPECT_FALSE(Progress().RerollAbilitiesReadyToReceive);
  EXPECT_FALSE(player.CanTap("gemsRerollButton"));
  EXPECT_EQ(Wallet().Gems(), gemsLeft);
  take("card3");
  EXPECT_EQ(Progress().PlayerEffects.back(), rerolled[2]);
}

// A run file edited by hand may owe the hero some two billion choices, which the resumed run would deal one screen at a
// time for as long as the player tapped, writing them back each time, and may hold a hero level past the table's end:
// both are brought back into the table.
TEST_F(ResumeTest, AHeroLevelOrACountOfChoicesOwedOutsideTheLevelTableIsBroughtBackIntoIt) {
  const int highest = Get<CoreProgressionsConfig>()->MaxLevel();
  constexpr int kHuge = std::numeric_limits<int>::max();
  struct Case {
    const char* field;
    int written;
    int taken;
  };
  const Case kCases[] = {{"_abilitiesReadyToReceiveCount", kHuge, highest + 1},
                         {"_abilitiesReadyToReceiveCount", -3, 0},
                         {"_abilitiesReadyToReceiveCount", 2, 2},
                         {"_playerLevel", kHuge, highest},
                         {"_playerLevel", -1, 0},
                         {"_playerLevel", 3, 3}};
  const auto stored = [] { return Json::Parse(DecryptStorageText(ReadFile(PlayerProgressManager::FilePath()))); };
  for (const auto& [field, written, taken] : kCases) {
    SCOPED_TRACE(std::string(field) + " " + std::to_string(written));
    Json run = stored();
    run[field] = written;
    Files onDisk = FilesOnDisk();
    onDisk[PlayerProgressManager::FilePath()] = EncryptStorageText(run.Dump());
    const int repairs = CountLogged("lies outside 0 to");
    // Edited while the game is closed: a game that closes writes the run that it holds.
    RestartAsKilled(onDisk);
    AnswerTheOffer("Yes");
    ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
    Get<PlayerProgressManager>()->SaveGameSession();
    EXPECT_EQ(stored()[field].AsInt(), taken);
    EXPECT_EQ(CountLogged("lies outside 0 to") - repairs, written != taken ? 1 : 0) << "Told once for each repair";
    EXPECT_EQ(Progress().Consumables->Gold(), kLoot) << "The rest of the run was lost";
  }
}

// A hero stored at 0 health or below, from a file edited by hand, comes back whole, rather than stand in his room
// neither dead nor able to go on.
TEST_F(ResumeTest, AHeroStoredAliveAtNoHealthComesBackWhole) {
  const float most = Hero()->MainParams->FloatOr(CharacteristicsNames::HealthMax);
  for (const auto& [written, taken] :
       {std::pair{-1e30f, most}, std::pair{0.0f, most}, std::pair{-0.5f, most}, std::pair{42.0f, 42.0f}}) {
    SCOPED_TRACE(written);
    Hero()->MainParams->SetFloat("health", written);
    Get<PlayerProgressManager>()->SaveGameSession();
    const int repairs = CountLogged("The run's health");
    RestartAsKilled(FilesOnDisk());
    AnswerTheOffer("Yes");
    ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
    player.Wait(1);
    EXPECT_EQ(Hero()->MainParams->FloatOr("health"), taken);
    EXPECT_EQ(CountLogged("The run's health") - repairs, written != taken ? 1 : 0) << "Told once for each repair";
  }
}

TEST_F(ResumeTest, AChestThatAnOldSaveHoldsIsOpenedIntoTheResumedRunAndStoredSoInBothFiles) {
  Get<SaveGame>()->DroppedChestsNames.push_back({"WoodenChest", LootBoxSource::Boss});
  Get<ISaveGameManager>()->Save();
  RestartAndAnswer("Yes");
  player.WaitScreen(ScreensNames::ChestScreen);
  ASSERT_GT(Progress().Consumables->Gold(), kLoot) << "The chest gave the run nothing";

  // Were the game killed now, or once the run's file is written again, it would open the chest no second time.
  EXPECT_TRUE(StoredSave()->DroppedChestsNames.empty());
  const Json storedRun = Json::Parse(DecryptStorageText(ReadFile(PlayerProgressManager::FilePath())));
  EXPECT_EQ(storedRun["_consumables"]["_gold"].AsInt(), Progress().Consumables->Gold());
}

TEST_F(ResumeTest, TheChestsThatAResumedRunOpensShowOverItsRoomOnceItHasLoaded) {
  Get<SaveGame>()->DroppedChestsNames.push_back({"WoodenChest", LootBoxSource::Boss});
  Get<ISaveGameManager>()->Save();
  RestartAndAnswer("Yes");
  // The chest's screen stops the clock: shown under the loading screens, it held the room from ever being built.
  ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
  player.WaitScreen(ScreensNames::ChestScreen);
  player.Wait(1);
  player.Tap("openButton");
}

TEST_F(ResumeTest, AClearedRoomThatIsResumedGivesItsExperienceOnlyOnce) {
  const auto experience = [] { return std::pair(Progress().PlayerLevel, Hero()->MainParams->FloatOr("experience")); };
  // The chapter's first room gives no experience; its second does.
  const auto secondRoomCleared = [] { return InAClearedRoom(1); };
  const auto secondRoomBegun = [] { return Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex == 1 && Hero(); };
  ASSERT_TRUE(AutoplayUntil(secondRoomBegun, 300, 1));
  const auto before = experience();
  ASSERT_TRUE(AutoplayUntil(secondRoomCleared, 300, 1));
  player.Wait(2);
  TakeTheMiddleCards();
  const auto earned = experience();
  ASSERT_GT(earned, before) << "The room gave no experience";
  Get<PlayerProgressManager>()->SaveGameSession();

  RestartAndAnswer("Yes");
  ASSERT_TRUE(player.WaitUntil([] { return Hero() && InAClearedRoom(); }));
  player.Wait(2);
  TakeTheMiddleCards();
  EXPECT_EQ(experience(), earned);
}

}  // namespace
}  // namespace torvane
