#include "support/game/run_flow_test.h"

#include "drive/game_access.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/json.h"
#include "game/battle/components/state_components.h"
#include "game/config/ab/misc_ab_configuration.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/quests/triggers/quests_in_game_cache.h"
#include "game/run/chapters/chapter_rewards_status_container.h"
#include "game/run/chapters/chapter_select_rewards_config.h"
#include "game/run/chapters/chapter_select_settings.h"
#include "game/run/death/revive_manager.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/run/session_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/i_version_hash_storage.h"
#include "game/save/storage/storage_file.h"
#include "game/server/sync/game_progress_synchronizer.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/widgets/bars/progress_bar.h"
#include "support/full_disk.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// Videos need the server.
class OnlineRunFlowTest : public RunFlowTest {
 protected:
  OnlineRunFlowTest() { server = "local"; }
};

// The menu's sync goes on once the menu has gone, so the server's copy that it fetched may land as a run loads or while
// it plays. It must leave the run in its chapter, room and mode.
TEST_F(OnlineRunFlowTest, TheServersCopyLandingDuringARunLeavesTheRunWhereItIs) {
  const Ref<LocalDataBase> run = Get<LocalDataBase>();
  ASSERT_TRUE(player.WaitUntil([] { return InAClearedRoom(); }));
  PassTheGate();
  ASSERT_TRUE(player.WaitUntil([&] { return Hero() && run->LevelModel()->CurrentLevelIndex == 1; }));

  // This device no longer knows which version it wrote, as after a merge that failed: the server's copy, which the
  // splash uploaded before the run, comes down.
  Get<IVersionHashStorage>()->StoreHash(VersionHashType::GameProgress, VersionHash::DefaultVersionHash);
  const Ref<IGameProgressSynchronizer> sync =
      DiResolve::ResolveIDDependency<IGameProgressSynchronizer>(SyncConstants::SavedProgressStorageKey);
  const Task<GameProgressSyncOutcome> landing = sync->SynchronizeAsync();
  ASSERT_TRUE(player.WaitUntil([&] { return landing.IsCompleted(); }));
  ASSERT_EQ(landing.Result().Result, GameProgressSyncResult::Downloaded);
  ASSERT_TRUE(sync->AcceptMergeGameProgress());
  ASSERT_EQ(Get<SaveGame>()->LastLevelIndex(), 0) << "The copy holds the room before the run";

  EXPECT_EQ(run->LevelModel()->CurrentLevelIndex, 1);
  EXPECT_EQ(run->LevelModel()->CurrentStageIndex, 0);
  EXPECT_EQ(run->GameModeStates, GameModeState::Normal);
  EXPECT_TRUE(run->InGame);
}

class RunEndTest;

/// A way that a run ends, from a room being fought up to its result.
struct RunEnd {
  const char* name;
  void (RunEndTest::*play)();
};

class RunEndTest : public RunFlowTest, public testing::WithParamInterface<RunEnd> {
 public:
  void WinTheChapter() {
    ASSERT_TRUE(player.WaitUntil([] { return InAClearedRoom(); }));
    MakeThisRoomTheLast();
    PassTheGate();
  }

  void DieAndDecline() {
    KillHero();
    AnswerTheReviveOffer("negativeButton");
  }

  void DieTwiceWithOneRevive() {
    Wallet().SetGems(RevivePrice());
    KillHero();
    AnswerTheReviveOffer("positiveButton");
    ASSERT_TRUE(player.WaitUntil([] { return !Progress().IsPlayerDead; }, 5));
    KillHero();
  }

  void Quit() { GiveUpTheRun(); }

 protected:
  /// How many lines of the journal hold that text.
  static long JournalLines(std::string_view text) { return CountInFile(Get<IEventManager>()->GetCurrentPath(), text); }
};

// However a run ends, it ends once, on its result with no pause left under it: the journal, which the guild's quests
// read back, has one line of the level that the run reached, and analytics one credit of its loot, which the save takes
// once.
TEST_P(RunEndTest, EndsTheRunOnce) {
  Await(Get<IAnalytics>()->InitializeAsync(true));
  Progress().PlayerLevel = 4;
  ASSERT_NO_FATAL_FAILURE((this->*GetParam().play)());
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::Pause)) << "The pause stayed under the result";
  const int level = Progress().PlayerLevel;
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(JournalLines("CoreLevelReached"), 1);
  EXPECT_EQ(JournalLines("CoreLevelReached{\"amount\":" + std::to_string(level) + "}"), 1);
  EXPECT_EQ(MetricsLines("\"ACCRUAL_TYPE\":\"BATTLE_REWARD\""), 1);
  ExpectLootCreditedOnce();
}

// However a run ends, the fight's music, a boss's too, ends with it: the menu plays its own, with none left over it.
TEST_P(RunEndTest, TheMenuPlaysItsOwnMusic) {
  ASSERT_TRUE(player.WaitUntil([] { return Audio::CurrentMusic() == SoundsVariables::BackMusic; }));
  Get<ISoundManager>()->PlayBackGround(SoundsVariables::BossFight);
  ASSERT_NO_FATAL_FAILURE((this->*GetParam().play)());
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
  StepSeconds(2);
  EXPECT_EQ(Audio::CurrentMusic(), SoundsVariables::MenuMusic);
}

INSTANTIATE_TEST_SUITE_P(Ends, RunEndTest,
                         testing::Values(RunEnd{"Won", &RunEndTest::WinTheChapter},
                                         RunEnd{"ReviveDeclined", &RunEndTest::DieAndDecline},
                                         RunEnd{"LostAfterARevive", &RunEndTest::DieTwiceWithOneRevive},
                                         RunEnd{"LeftFromThePause", &RunEndTest::Quit}),
                         RowNamedByItsName());

// A game closed over the result of a won chapter is no run to give up: it goes back before the last gate, and the
// chapter ends as the result is left, once.
TEST_F(RunFlowTest, AGameClosedOverTheResultOfAWonChapterEndsTheChapterOnceAfterAll) {
  ASSERT_TRUE(player.WaitUntil([] { return InAClearedRoom(); }));
  ASSERT_NO_FATAL_FAILURE(WinAndComeBackOverTheResult(kLoot));
  LeaveResult();
  ExpectLootCreditedOnce();
  EXPECT_EQ(Get<SaveGame>()->LastUnlockedChapterIndex(), 1);
}

// The disk may fill while the game stands closed over a won chapter's result: the run's file, which nothing can write
// now, keeps the run past its last gate, and the run must still come back before that gate, and end its chapter once.
TEST_F(RunFlowTest, AWonChapterTakenUpOnAFullDiskComesBackBeforeItsLastGate) {
  ASSERT_TRUE(player.WaitUntil([] { return InAClearedRoom(); }));
  MakeThisRoomTheLast();
  PassTheGate();
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  const int lastRoom = Get<LocalDataBase>()->LevelModel()->GetCurrentStageLevelsCount() - 1;
  Restart();
  {
    const FullDisk disk(0);
    ExpectError("Could not write");
    BootToUiScene();
    ASSERT_TRUE(player.WaitUntil([&] { return Hero() && InAClearedRoom(lastRoom); }));
    EXPECT_FALSE(player.IsScreenOpen(ScreensNames::AdvancedAgreementDialogScreen));
  }
  player.Wait(2);
  TakeTheMiddleCards();
  PassTheGate();
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  LeaveResult();
  ExpectLootCreditedOnce();
  EXPECT_EQ(Get<SaveGame>()->LastUnlockedChapterIndex(), 1);
}

// A game killed over a run's result starts again with the run's file, which stays until the run is credited: the
// given-up run is offered again, and the won chapter goes back before its last gate. Neither tells analytics of the
// run's end a second time.
TEST_F(RunFlowTest, ARunKilledOverItsResultReportsItsEndOnce) {
  Await(Get<IAnalytics>()->InitializeAsync(true));
  GiveUpTheRun();
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  ASSERT_EQ(ReportedEnds(), 1);
  RestartAsKilledWithAnalytics();
  player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
  player.Wait(1);
  player.Tap("No");
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(ReportedEnds(), 1) << "given up";

  Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
  player.WaitScreen(ScreensNames::AbilityChoose);
  TakeTheMiddleCards();
  ASSERT_TRUE(player.WaitUntil([] { return InAClearedRoom(); }));
  MakeThisRoomTheLast();
  PassTheGate();
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  ASSERT_EQ(ReportedEnds(), 2);
  RestartAsKilledWithAnalytics();
  ASSERT_TRUE(player.WaitUntil([] { return InAClearedRoom(); }));
  player.Wait(2);
  TakeTheMiddleCards();
  PassTheGate();
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(ReportedEnds(), 2) << "won";
}

// The save that credits a run's end lands a moment before the run's file goes: a game killed in between starts again
// with the credited run's file, which must be neither offered nor credited again.
TEST_F(RunFlowTest, AGameKilledAsTheRunsEndIsSavedCreditsTheRunOnce) {
  Get<ISaveGameManager>()->OnSaved().Subscribe(kNoOwner, [&] {
    if (StoredSave()->Consumables->Gold() == _savedGold + kLoot) KillHere();
  });
  ASSERT_NO_FATAL_FAILURE(GiveUpTheRunAndRestartAsKilledThere());
  BootToUiScene();
  player.Wait(3);
  if (player.IsScreenOpen(ScreensNames::AdvancedAgreementDialogScreen)) {
    ADD_FAILURE() << "The credited run is offered again";
    player.Tap("No");
    LeaveResult();
  }
  ExpectLootCreditedOnce();
}

// The run's end picks its loot item by item, and picking an item saves the game: a game killed on the way must find
// the run either owed whole, its file offered again, or credited whole and marked so.
TEST_F(RunFlowTest, EverySaveAtTheRunsEndHoldsAllOfItsLootOrNone) {
  const Ref<InventoryManager> inventory = Get<InventoryManager>();
  const size_t bag = Get<SaveGame>()->Inventory->PickedItems.size();
  for (const char* key : {"snow_fox", "flint_pistol"})
    Progress().LootedInventoryItems.push_back(inventory->CreateSerializableItem(key));
  const int64_t run = Progress().RunId;
  int partial = 0;
  Get<ISaveGameManager>()->OnSaved().Subscribe(kNoOwner, [&] {
    const Shared<SerializableSaveGame> stored = StoredSave();
    const size_t items = stored->Inventory.PickedItems.size();
    const int gold = stored->Consumables->Gold();
    const bool none = items == bag && gold == _savedGold && stored->LastCreditedRun != run;
    const bool all = items == bag + 2 && gold == _savedGold + kLoot && stored->LastCreditedRun == run;
    if (!none && !all) ++partial;
  });
  GiveUpTheRun();
  LeaveResult();
  EXPECT_EQ(partial, 0);
  ExpectLootCreditedOnce();
}

TEST_F(RunFlowTest, QuittingCreditsOnceEvenIfTheGameClosesOnTheWayBack) {
  Get<SessionManager>()->BackToMainMenuAsync(ExitGameState::PlayerQuitSession).Forget();
  Restart();
  BootToUiScene();
  ExpectLootCreditedOnce();
}

TEST_F(RunFlowTest, TheGunsmithComesToAChaptersSecondRoomOnceItIsCleared) {
  const auto gunsmiths = [] {
    // Each room has entities of its own.
    const Ref<EntityManager> entities = Get<GameSessionSystem>()->GetEntityManager();
    if (!entities) return std::ptrdiff_t{0};
    return std::ranges::count_if(entities->QueryEntities<NeutralNpcComponent>(EntityGroupNames::NeutralNpc).ToList(),
                                 [](const Ref<Entity>& npc) {
                                   return npc->GetComponent<NeutralNpcComponent>()->NeutralNpcType ==
                                          NeutralNpcEnum::Gunsmith;
                                 });
  };
  const auto secondRoomCleared = [] { return InAClearedRoom(1); };
  for (int second = 0; second < 300 && !secondRoomCleared(); ++second) {
    EXPECT_EQ(gunsmiths(), 0) << "before the second room is cleared";
    player.Autoplay(1);
  }
  ASSERT_TRUE(secondRoomCleared());
  EXPECT_TRUE(player.WaitUntil([&] { return gunsmiths() == 1; }, 10));
}

TEST_F(RunFlowTest, AReviveOfferThatRunsOutEndsTheRun) {
  KillHero();
  player.WaitScreen(ScreensNames::ReviveScreen);
  LeaveResult();
  ExpectLootCreditedOnce();
}

// A boss who falls just after the hero gives a level whose cards wait out their moment under the run's result. Dealt
// once the menu is back, they would stand over it and over the next run's loading screen, which would then never come
// off.
TEST_F(RunFlowTest, CardsDueAsTheRunEndsAreNotDealtAfterIt) {
  KillHero();
  AnswerTheReviveOffer("negativeButton");
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  ++Progress().AbilitiesReadyCount;
  Get<PlayerLootApplier>()->ApplyPlayerAbilitiesAsync({}).Forget();
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
  player.Wait(3);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::AbilityChoose)) << "over the menu";

  Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
  player.WaitScreen(ScreensNames::AbilityChoose);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::LoadingScreen)) << "The cards came before the room";
  TakeTheMiddleCards();
  EXPECT_TRUE(player.WaitUntil([] { return Get<LocalDataBase>()->RoomModel->gameStage >= GameStage::Battle; }));
}

TEST_F(RunFlowTest, AFullDiskAtTheRunsEndStillTakesHimToTheMenuWithAllHisLootWhichIsSavedOnceThereIsRoom) {
  const Ref<InventoryManager> inventory = Get<InventoryManager>();
  const size_t bag = Get<SaveGame>()->Inventory->PickedItems.size();
  for (const char* key : {"snow_fox", "flint_pistol"})
    Progress().LootedInventoryItems.push_back(inventory->CreateSerializableItem(key));
  KillHero();
  player.WaitScreen(ScreensNames::ReviveScreen);
  {
    const FullDisk disk(0);
    ExpectError("Could not write");
    LeaveResult();
    player.WaitScreen(ScreensNames::Menu);
  }
  ExpectLootCreditedOnce();
  EXPECT_EQ(Get<SaveGame>()->Inventory->PickedItems.size(), bag + 2);
}

// The run's end is credited by the save. A full disk refuses the save but not the removal of the run's file: the file
// must stay until a save lands, or a game killed in the meantime starts again with neither the run nor its loot. A
// run begun meanwhile must not write its own file in that one's place either, and its refusal is told once, however
// many runs end before a save lands.
TEST_F(RunFlowTest, AGameKilledWhileAFullDiskHoldsBackTheRunsEndStillHasItsLoot) {
  KillHero();
  player.WaitScreen(ScreensNames::ReviveScreen);
  Files onDisk;
  {
    const FullDisk disk(0);
    ExpectError("Could not write");
    LeaveResult();
    player.WaitScreen(ScreensNames::Menu);
    ASSERT_TRUE(PlayerProgressManager::IsUncompletedSessionExists());
    const std::string ended = ReadFile(PlayerProgressManager::FilePath());
    ExpectError("Could not replace");
    Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
    player.WaitScreen(ScreensNames::AbilityChoose);
    EXPECT_EQ(ReadFile(PlayerProgressManager::FilePath()), ended);
    EXPECT_EQ(CountLogged("Could not replace"), 1);
    // Run after run may end while the disk stays full: the file that stays is still the first one's, told once.
    TakeTheMiddleCards();
    ASSERT_TRUE(player.WaitUntil([] { return Get<LocalDataBase>()->RoomModel->gameStage >= GameStage::Battle; }));
    KillHero();
    player.WaitScreen(ScreensNames::ReviveScreen);
    LeaveResult();
    player.WaitScreen(ScreensNames::Menu);
    Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
    player.WaitScreen(ScreensNames::AbilityChoose);
    EXPECT_EQ(ReadFile(PlayerProgressManager::FilePath()), ended);
    EXPECT_EQ(CountLogged("Could not replace"), 1);
    onDisk = FilesOnDisk();
  }
  RestartAsKilled(onDisk);
  BootToUiScene();
  ExpectLootCreditedOnce();
}

TEST_F(RunFlowTest, ARunWhoseFileCannotBeRemovedEndsInTheMenuAndGoesOnceTheFolderTakesWrites) {
  KillHero();
  player.WaitScreen(ScreensNames::ReviveScreen);
  // As in a folder that has become read-only: the run's file stays.
  const std::filesystem::path run = PlayerProgressManager::FilePath();
  const std::string stored = ReadFile(run);
  DeleteFile(run);
  CreateFolder(run / "held");
  ExpectError(run.string());
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(Wallet().Gold(), _savedGold + kLoot);
  // The end of the run tries the file more than once, and is told once.
  EXPECT_EQ(CountLogged("Could not delete " + run.string()), 1);

  // The folder takes writes again, with the run's file as it was: the save that holds the loot, the closing one here,
  // must take the file with it, or the next launch would offer the run again.
  std::filesystem::remove_all(run);
  WriteFileAtomically(run, stored);
  ExpectLootCreditedOnce();
  EXPECT_FALSE(FileExists(run));
}

TEST_F(RunFlowTest, APaidReviveComesOnlyOnce) {
  Wallet().SetGems(RevivePrice() + 1);
  KillHero();
  AnswerTheReviveOffer("positiveButton");
  player.Wait(1);
  EXPECT_EQ(Wallet().Gems(), 1);
  EXPECT_FALSE(Progress().IsPlayerDead);
  // The run's file holds the revive, so the save holds its price: a game killed now gives neither back.
  EXPECT_EQ(StoredSave()->Consumables->Gems(), 1);

  KillHero();
  player.WaitScreen(ScreensNames::RewardDialogScreen, 3);
  LeaveResult();
  ExpectLootCreditedOnce();
}

TEST_F(OnlineRunFlowTest, AVideoReviveIsFreeAndComesOnlyOnce) {
  const int gems = Wallet().Gems();
  Get<MiscAbConfiguration>()->AdsReviveProbability = 100;
  KillHero();
  AnswerTheReviveOffer("videoButton");
  ASSERT_TRUE(player.WaitUntil([] { return !Progress().IsPlayerDead; }, 10));
  player.Wait(1);
  EXPECT_EQ(Wallet().Gems(), gems);
  EXPECT_GT(Hero()->MainParams->FloatOr("health"), 0);

  KillHero();
  player.WaitScreen(ScreensNames::RewardDialogScreen, 3);
  LeaveResult();
  ExpectLootCreditedOnce();
}

// After a revive by video, the offers of the next hour (the revive config's rest) have no video, whatever the draw
// says; the first offer after it has one again. The hour passes here as the last video's time is set back, to a few
// seconds short of it, the offer coming 2 s after the fall, and then to all of it.
TEST_F(OnlineRunFlowTest, AReviveByVideoRestsForItsHourBeforeTheOfferShowsAVideoAgain) {
  Get<MiscAbConfiguration>()->AdsReviveProbability = 100;
  Wallet().SetGems(1000);
  const float rest = Get<ReviveConfig>()->SynthesisSeconds;
  ASSERT_GT(rest, 10);
  KillHero();
  AnswerTheReviveOffer("videoButton");
  ASSERT_TRUE(player.WaitUntil([] { return !Progress().IsPlayerDead; }, 10));

  DateTime& lastVideo = Get<ReviveManager>()->LastReviveByVideoTime;
  for (const auto& [since, isOffered] : {std::pair{rest - 10, false}, std::pair{rest, true}}) {
    SCOPED_TRACE(since);
    StepSeconds(4);  // The revive's grace.
    lastVideo = DateTime::UtcNow().AddSeconds(-since);
    Progress().SetReviveCount(1);
    KillHero();
    player.WaitScreen(ScreensNames::ReviveScreen);
    player.Wait(1);
    EXPECT_EQ(player.CanTap("videoButton"), isOffered);
    player.Tap("positiveButton");
    ASSERT_TRUE(player.WaitUntil([] { return !Progress().IsPlayerDead; }, 10));
  }
}

TEST_F(OnlineRunFlowTest, AVideoSkippedBeforeItsEndRevivesNoOneAndGivesTheOfferBack) {
  Get<MiscAbConfiguration>()->AdsReviveProbability = 100;
  KillHero();
  AnswerTheReviveOffer("videoButton");
  player.Wait(1);
  player.Tap("skipVideo");
  player.Wait(1);
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::ReviveScreen));
  EXPECT_TRUE(Progress().IsPlayerDead);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::RewardDialogScreen));

  // The offer's countdown goes on, to the run's end.
  player.WaitScreen(ScreensNames::RewardDialogScreen, 12);
  EXPECT_TRUE(Progress().IsPlayerDead);
}

// A reroll for a video costs nothing, and a video cut short deals nothing but leaves the reroll to be had.
TEST_F(OnlineRunFlowTest, AVideoRerollsTheCardsOnlyWhenItIsWatchedToItsEnd) {
  using Names = std::vector<std::string>;
  Get<SaveGame>()->NormalGameProgress.LastUnlockedChapterIndex = 1;
  const int gems = Wallet().Gems();
  OfferALevelUpsCards();
  const Names dealt = Progress().AbilitiesReadyToReceive.value();
  const Names reroll = Progress().RerollAbilitiesReadyToReceive.value();

  player.Tap("adsRerollButton");
  player.Wait(1);
  player.Tap("skipVideo");
  player.Wait(1);
  EXPECT_EQ(Progress().AbilitiesReadyToReceive, dealt);
  EXPECT_EQ(Progress().RerollAbilitiesReadyToReceive, reroll);

  ASSERT_TRUE(player.WaitUntil([&] { return player.CanPress("adsRerollButton"); }, 10));
  player.Tap("adsRerollButton");
  ASSERT_TRUE(player.WaitUntil([&] { return Progress().AbilitiesReadyToReceive == reroll; }, 10));
  EXPECT_FALSE(Progress().RerollAbilitiesReadyToReceive);
  player.Wait(1);
  EXPECT_FALSE(player.CanTap("adsRerollButton"));
  EXPECT_FALSE(player.CanTap("gemsRerollButton"));
  EXPECT_EQ(Wallet().Gems(), gems);
  player.Tap("card1");
  ASSERT_TRUE(player.WaitUntil([&] { return !player.IsScreenOpen(ScreensNames::AbilityChoose); }, 3));
  player.Wait(0.1f);
  Get<LocalDataBase>()->SavePlayer();
  EXPECT_EQ(Progress().PlayerEffects.back(), reroll[0]);
}

// A won run of hard mode or of the prologue is no run to give up either: a game closed or killed over its result puts
// it back before its last gate, with no offer to go on with it.
class AWonRunOfAModeTest : public RunFlowTest, public testing::WithParamInterface<const char*> {};

TEST_P(AWonRunOfAModeTest, IsNotOfferedAgainAfterAGameKilledOverItsResult) {
  GiveUpTheRun();
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
  if (std::string_view(GetParam()) == "HardMode") {
    Get<HardModeManager>()->SetActiveMode(true);
  } else {
    Get<SaveGame>()->TutorialStates.PrologueChaptersFinished = false;
  }
  Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
  ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
  ASSERT_TRUE(player.WaitUntil([this] {
    if (player.IsScreenOpen(ScreensNames::AbilityChoose)) TakeTheMiddleCards();
    return InAClearedRoom();
  }));
  WinAndComeBackOverTheResult();
}

INSTANTIATE_TEST_SUITE_P(Modes, AWonRunOfAModeTest, testing::Values("HardMode", "Prologue"), RowNamedByItsId());

// The best room of a chapter is the player's once its gate is passed, as the run's file that the next room writes is:
// a run lost after it, killed over its result, still shows it in the menu.
TEST_F(RunFlowTest, TheBestRoomOfALostRunOutlivesAGameKilledOverItsResult) {
  constexpr int kRoom = 5;
  const auto best = [] {
    return Get<SaveGame>()->CurrentChapterTopStageData().GetChapterTopStage(
        Get<LocalDataBase>()->LevelModel()->CurrentStageIndex);
  };
  ASSERT_TRUE(player.WaitUntil([] { return InAClearedRoom(); }));
  ASSERT_LT(best(), kRoom);
  Get<LocalDataBase>()->LevelModel()->SetCurrentLevelIndex(kRoom);
  PassTheGate();
  ASSERT_TRUE(player.WaitUntil([] { return Hero() && Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex > kRoom; }));
  ASSERT_EQ(best(), kRoom);
  player.Wait(1);
  Progress().SetReviveCount(0);
  KillHero();
  player.WaitScreen(ScreensNames::RewardDialogScreen);

  RestartAsKilled(FilesOnDisk());
  BootToUiScene();
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(best(), kRoom);
}

class ChapterRewardTest;

/// A way that a run in the room of a chapter's reward ends before its gate, up to the menu of a game started again.
struct RewardRoomEnd {
  const char* name;
  void (ChapterRewardTest::*play)();
};

void PrintTo(const RewardRoomEnd& end, std::ostream* out) { *out << end.name; }

/// A run that stands in room 9 of the first chapter, whose gate earns the chapter's first reward.
class ChapterRewardTest : public RunFlowTest, public testing::WithParamInterface<RewardRoomEnd> {
 public:
  static constexpr int kRewardRoom = 9;

  void SetUp() override {
    RunFlowTest::SetUp();
    ASSERT_TRUE(player.WaitUntil([] { return InAClearedRoom(); }));
    Get<LocalDataBase>()->LevelModel()->SetCurrentLevelIndex(kRewardRoom - 1);
    PassTheGate();
    ASSERT_TRUE(player.WaitUntil([] { return Hero() && InRoom(kRewardRoom); }));
    player.Wait(1);
  }

  void LostThenKilledInTheMenu() {
    Progress().SetReviveCount(0);
    KillHero();
    LeaveResult();
    player.WaitScreen(ScreensNames::Menu);
    ASSERT_EQ(RewardStatus(), RewardStatus::None);
    RestartAsKilled(FilesOnDisk());
    BootToUiScene();
  }

  void GivenUpAtTheNextLaunch() {
    RestartAndAnswer("No");
    LeaveResult();
  }

  void KilledAsTheHeroFalls() {
    Progress().SetReviveCount(0);
    KillHero();
    RestartAsKilled(FilesOnDisk());
    BootToUiScene();
  }

  void LostThenKilledAsItsEndIsSaved() {
    Progress().SetReviveCount(0);
    KillHero();
    player.WaitScreen(ScreensNames::RewardDialogScreen);
    KillAtTheNextSave();
    LeaveResult();
    player.WaitScreen(ScreensNames::Menu);
    RestartAsKilledThere();
  }

  void GivenUpAtTheNextLaunchThenKilledAsItsEndIsSaved() {
    Restart();
    BootToUiScene();
    player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
    player.Wait(1);
    KillAtTheNextSave();
    player.Tap("No");
    LeaveResult();
    player.WaitScreen(ScreensNames::Menu);
    RestartAsKilledThere();
  }

 protected:
  static bool InRoom(int room) { return Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex == room; }

  /// The first write of the save from now on is the moment of the kill.
  void KillAtTheNextSave() {
    Get<ISaveGameManager>()->OnSaved().Subscribe(kNoOwner, [this] { KillHere(); });
  }

  void RestartAsKilledThere() {
    ASSERT_TRUE(_filesAtTheKill.has_value()) << "The game was never saved";
    RestartAsKilled(*_filesAtTheKill);
    BootToUiScene();
  }

  static torvane::RewardStatus RewardStatus() {
    const int chapter = Get<LocalDataBase>()->LevelModel()->CurrentStageIndex;
    const auto reward =
        Get<ChapterSelectSettings>()->ChapterSelectRewardsConfig->TryGerRewardIndex(chapter, kRewardRoom, false);
    EXPECT_TRUE(reward.has_value()) << "The chapter has no reward for its room " << kRewardRoom;
    return Get<SaveGame>()->CurrentChapterRewardsStatusContainer().GetRewardStatusOrDefault(chapter,
                                                                                            reward.value_or(0));
  }
};

// A run that ends in the room of a chapter's reward has not earned it: only the gate out of that room does. However it
// ends, the save must tell that the chapter begins again at its first room, or the next run's first gate would take the
// room that it ended in for the one just passed, and hand out its reward.
TEST_P(ChapterRewardTest, ARunThatEndsInTheRewardsRoomLeavesItToBeEarned) {
  ASSERT_NO_FATAL_FAILURE((this->*GetParam().play)());
  player.WaitScreen(ScreensNames::Menu);
  Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
  player.WaitScreen(ScreensNames::AbilityChoose);
  TakeTheMiddleCards();
  ASSERT_TRUE(player.WaitUntil([] { return InAClearedRoom(0); }));
  PassTheGate();
  ASSERT_TRUE(player.WaitUntil([] { return Hero() && InRoom(1); }));
  EXPECT_EQ(RewardStatus(), RewardStatus::None);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ChapterRewardTest,
    testing::Values(RewardRoomEnd{"LostThenKilledInTheMenu", &ChapterRewardTest::LostThenKilledInTheMenu},
                    RewardRoomEnd{"GivenUpAtTheNextLaunch", &ChapterRewardTest::GivenUpAtTheNextLaunch},
                    RewardRoomEnd{"KilledAsTheHeroFalls", &ChapterRewardTest::KilledAsTheHeroFalls},
                    RewardRoomEnd{"LostThenKilledAsItsEndIsSaved", &ChapterRewardTest::LostThenKilledAsItsEndIsSaved},
                    RewardRoomEnd{"GivenUpAtTheNextLaunchThenKilledAsItsEndIsSaved",
                                  &ChapterRewardTest::GivenUpAtTheNextLaunchThenKilledAsItsEndIsSaved}),
    RowNamedByItsName());

// A run's events carry an id of its own, which the save keeps: a game killed in the run's first room takes the run up
// again under its id, and a run given up then is told of under it, the next run under a new one.
TEST_F(RunFlowTest, AGameKilledInARunsFirstRoomKeepsItsIdForItAndANewOneForTheNext) {
  const int run = Get<SaveGame>()->AnalyticsData.BattleSessionId;
  ASSERT_GT(run, 0);
  const Files killedInTheFirstRoom = FilesOnDisk();
  RestartAsKilled(killedInTheFirstRoom);
  AnswerTheOffer("Yes");
  ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
  EXPECT_EQ(Get<SaveGame>()->AnalyticsData.BattleSessionId, run) << "taken up";

  RestartAsKilled(killedInTheFirstRoom);
  AnswerTheOffer("No");
  EXPECT_EQ(Get<SaveGame>()->AnalyticsData.BattleSessionId, run) << "given up";
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
  Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
  player.WaitScreen(ScreensNames::AbilityChoose);
  EXPECT_EQ(Get<SaveGame>()->AnalyticsData.BattleSessionId, run + 1) << "the next run";
}

// Each start of a room has an id of its own: a game killed in a room past a gate takes the room up again under a new
// one, not under the id that the lost start of that room was told of with.
TEST_F(RunFlowTest, AGameKilledInALaterRoomStartsItAgainUnderANewId) {
  const auto roomId = [] { return Get<SaveGame>()->AnalyticsData.RoomId; };
  ASSERT_TRUE(player.WaitUntil([] { return InAClearedRoom(); }));
  const int firstRoom = roomId();
  PassTheGate();
  ASSERT_TRUE(player.WaitUntil([] {
    const GameStage stage = Get<LocalDataBase>()->RoomModel->gameStage;
    return Hero() && Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex == 1 &&
           (stage == GameStage::BeforeBattle || stage == GameStage::Battle);
  }));
  const int lostStart = roomId();
  ASSERT_EQ(lostStart, firstRoom + 1) << "a room passed into is counted once";
  RestartAsKilled(FilesOnDisk());
  AnswerTheOffer("Yes");
  ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
  EXPECT_EQ(roomId(), lostStart + 1);
}

TEST_F(RunFlowTest, ARunThatIsNotResumedIsCreditedOnce) {
  RestartAndAnswer("No");
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  // The result stands over the title's picture, as the question before it did, but without the loading's tip and bar,
  // which would show under its last line.
  ASSERT_TRUE(player.IsScreenOpen(ScreensNames::LoadingScreen)) << "the result stood alone in the dark";
  const Ref<ScreenBase> loading = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::LoadingScreen);
  EXPECT_FALSE(loading->GetComponentInChildren<ProgressBar>()) << "the loading's bar shows under the result";
  EXPECT_FALSE(loading->GetTransform()->FindDescendant("tip")->GetSceneObject()->ActiveInHierarchy())
      << "the loading's tip shows under the result";
  LeaveResult();
  if (player.IsScreenOpen(ScreensNames::LoadingScreen))
    EXPECT_TRUE(loading->GetComponentInChildren<ProgressBar>()) << "the loading goes on without its bar";
  ExpectLootCreditedOnce();
}

// A run given up at start-up goes back to the menu as any other does: the quest triggers that it recorded are counted,
// and the menu's own are checked as the menu's, not held for a run that is over.
TEST_F(RunFlowTest, ARunThatIsNotResumedHasItsQuestTriggersCountedAndLeavesTheMenusOwn) {
  Get<QuestTriggersHandler>()->CheckTrigger(QuestStrings::Kill, "EnemyMob");
  Get<PlayerProgressManager>()->SaveGameSession();
  Restart();
  BootToUiScene();
  player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
  const Shared<QuestsInGameCache> recorded = Get<LocalDataBase>()->PlayerProgress->QuestsInGameCache;
  ASSERT_TRUE(recorded && !recorded->TriggerActions.empty()) << "the stored run brought no triggers back";
  player.Wait(1);
  player.Tap("No");
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);

  EXPECT_TRUE(recorded->TriggerActions.empty()) << "the run's triggers were never counted";
  EXPECT_FALSE(Get<QuestTriggersHandler>()->GameCache()) << "the menu's triggers are held for a run that is over";
}

// At start-up the result of a run that is not resumed sorts above the start-up's dialogs; the levels that its
// experience reaches still open over it, where their button can be pressed.
TEST_F(RunFlowTest, TheLevelsReachedByARunNotResumedOpenOverItsResult) {
  Progress().TotalExperience = 10000;
  Get<PlayerProgressManager>()->SaveGameSession();
  RestartAndAnswer("No");
  player.WaitScreen(ScreensNames::LevelUpScreen);
  // Each of the levels that it reaches, one after the other.
  for (int levels = 0; player.IsScreenOpen(ScreensNames::LevelUpScreen); ++levels) {
    ASSERT_LT(levels, 10);
    player.Wait(1);
    ASSERT_TRUE(player.IsScreenOpen(ScreensNames::RewardDialogScreen));
    ASSERT_TRUE(player.CanTap("Continue")) << "level " << levels;
    player.Tap("Continue");
    player.Wait(1);
  }
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
}

/// Whether the stored run is taken up again before it is given up.
struct StoredRunEnd {
  const char* name;
  const char* answer;
};

class StoredRunItemsTest : public RunFlowTest, public testing::WithParamInterface<StoredRunEnd> {
 protected:
  /// Starts the game again on the stored run, or on `onDisk` as after a kill then, answers its offer, and leaves its
  /// result for the menu.
  void EndTheStoredRun(const std::optional<Files>& onDisk = std::nullopt) {
    if (onDisk) {
      RestartAsKilled(*onDisk);
      AnswerTheOffer(GetParam().answer);
    } else {
      RestartAndAnswer(GetParam().answer);
    }
    if (std::string_view(GetParam().answer) == "Yes") {
      ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
      player.Wait(1);
      GiveUpTheRun();
    }
    LeaveResult();
    player.WaitScreen(ScreensNames::Menu);
  }
};

// The run's file keeps what a dropped item is, but not its force, which the bag sorts by and the hero adds up from what
// he wears: whether the run is taken up again or given up at once, its items come home as strong as they dropped.
TEST_P(StoredRunItemsTest, BringHomeItemsAsStrongAsTheyDropped) {
  const Ref<InventoryManager> items = Get<InventoryManager>();
  const Shared<SerializableItem> dropped = items->CreateSerializableItem("warden_mail", 2, 5);
  ASSERT_GT(dropped->EquipForce, 0);
  Progress().LootedInventoryItems.push_back(dropped);
  Get<PlayerProgressManager>()->SaveGameSession();

  ASSERT_NO_FATAL_FAILURE(EndTheStoredRun());
  const ItemList& bag = Get<SaveGame>()->Inventory->PickedItems;
  const auto home = std::ranges::find_if(
      bag, [](const auto& item) { return item->Key == "warden_mail" && item->Rarity == 2 && item->Level == 5; });
  ASSERT_NE(home, bag.end()) << "the item never came home";
  EXPECT_EQ((*home)->EquipForce, dropped->EquipForce);
}

// An item of the run's file whose key the item table no longer has, as after an update that took it out of the game,
// can be neither shown nor picked: the run's end would stop at it, its gold credited and the items after it lost, and
// on the way to the menu credit the gold a second time. It goes as the file is read, and the rest comes home once.
TEST_P(StoredRunItemsTest, LeaveBehindAnItemThatTheTableNoLongerHasAndBringHomeTheRestOnce) {
  const auto staves = [] {
    return std::ranges::count(Get<SaveGame>()->Inventory->AllItems(), "ember_staff", &SerializableItem::Key);
  };
  const auto owned = staves();
  for (const char* key : {"warden_mail", "ember_staff"})
    Progress().LootedInventoryItems.push_back(Get<InventoryManager>()->CreateSerializableItem(key));
  Get<PlayerProgressManager>()->SaveGameSession();
  Json run = Json::Parse(DecryptStorageText(ReadFile(PlayerProgressManager::FilePath())));
  Json::Array looted = run["_lootedInventoryItems"].Items();
  looted.front()["_key"] = "retired_wand";
  run["_lootedInventoryItems"] = Json(std::move(looted));
  Files onDisk = FilesOnDisk();
  onDisk[PlayerProgressManager::FilePath()] = EncryptStorageText(run.Dump());

  ASSERT_NO_FATAL_FAILURE(EndTheStoredRun(onDisk));
  EXPECT_GT(CountLogged("The run's item retired_wand is in no row of the item table: it is dropped"), 0);
  EXPECT_EQ(staves(), owned + 1);
  ExpectLootCreditedOnce();
}

INSTANTIATE_TEST_SUITE_P(StoredRuns, StoredRunItemsTest,
                         testing::Values(StoredRunEnd{"TakenUpAgain", "Yes"}, StoredRunEnd{"GivenUpAtOnce", "No"}),
                         RowNamedByItsName());

}  // namespace
}  // namespace torvane
