#include "engine/assets/assets.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/serial/json.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/state_components.h"
#include "game/battle/room/room_finisher.h"
#include "game/config/ab/misc_ab_configuration.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/characteristics_manager.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/progression/core_progressions_config.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/run/death/death_factory.h"
#include "game/run/launch/actions_cost_config.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/run/loot/player_loot_applier.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/run/room/game_session_system.h"
#include "game/run/room_model.h"
#include "game/run/session_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/i_version_hash_storage.h"
#include "game/save/storage/json_storage_base.h"
#include "game/save/storage/storage_file.h"
#include "game/server/nakama_session_manager.h"
#include "game/server/sync/game_progress_synchronizer.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/widgets/bars/progress_bar.h"
#include "support/full_disk.h"
#include "support/game/game_test.h"
#include "support/row_names.h"

namespace torvane {

namespace {

constexpr int kLoot = 1000;

class RunFlowTest : public GameTest {
 protected:
  static PlayerProgress& Progress() { return *Get<LocalDataBase>()->PlayerProgress; }

  /// Plays on to the first room of a chapter, with some gold collected and stored.
  void SetUp() override {
    BootToMenu(server);
    Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
    player.WaitScreen(ScreensNames::AbilityChoose);
    TakeTheMiddleCards();
    ASSERT_TRUE(player.WaitUntil([] { return Get<LocalDataBase>()->RoomModel->gameStage >= GameStage::Battle; }));
    _savedGold = Wallet().Gold();
    Progress().Consumables->SetGold(kLoot);
    Get<PlayerProgressManager>()->SaveGameSession();
  }

  static Ref<UnitCharacteristics> Hero() { return CharacteristicsComponent::Of(Get<LocalDataBase>()->PlayerEntity); }

  /// Starts the game again on the stored run, and answers its offer to go on with it.
  void RestartAndAnswer(const std::string& answer) {
    Restart();
    AnswerTheOffer(answer);
  }

  /// Boots the game that has been started again, and answers its offer to go on with the stored run.
  void AnswerTheOffer(const std::string& answer) {
    BootToUiScene();
    player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
    player.Wait(1);
    player.Tap(answer);
  }

  /// Boots the game that has been started again, and takes its offer to go on with the run.
  void ExpectResumedWith(float health, const std::vector<std::string>& abilities) {
    AnswerTheOffer("Yes");
    ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
    player.Wait(1);
    Get<LocalDataBase>()->SavePlayer();
    EXPECT_EQ(Hero()->MainParams->FloatOr("health"), health);
    EXPECT_EQ(Progress().PlayerEffects, abilities);
    EXPECT_EQ(Progress().Consumables->Gold(), kLoot);
    EXPECT_EQ(Wallet().Gold(), _savedGold);
  }

  void KillHero() { Get<DeathFactory>()->KillEntity(Get<LocalDataBase>()->PlayerEntity->Id); }

  /// Opens the cards of a level, as one that the room's experience fills, once they take taps. Their rerolls are
  /// offered once the first chapter has been won.
  void OfferALevelUpsCards() {
    ++Progress().AbilitiesReadyCount;
    Get<PlayerLootApplier>()->ApplyPlayerAbilitiesAsync({}).Forget();
    player.WaitScreen(ScreensNames::AbilityChoose);
    player.Wait(2);
  }

  /// Marks the moment to kill the game at, the first time it is called: the files on disk now.
  void KillHere() {
    if (!_filesAtTheKill) _filesAtTheKill = FilesOnDisk();
  }

  /// Gives the run up, back to the menu, and starts the game again on the files of `KillHere`, as after a kill then.
  void GiveUpTheRunAndRestartAsKilledThere() {
    GiveUpTheRun();
    LeaveResult();
    player.WaitScreen(ScreensNames::Menu);
    ASSERT_TRUE(_filesAtTheKill.has_value()) << "The moment to kill the game at never came";
    RestartAsKilled(*_filesAtTheKill);
  }

  /// Whether the fight of the room that the run is in is over, and its gate open: in any room, or in that one (the
  /// chapter's first is 0).
  static bool InAClearedRoom(std::optional<int> room = std::nullopt) {
    const Ref<LocalDataBase> run = Get<LocalDataBase>();
    return run->RoomModel->gameStage == GameStage::AfterBattle &&
           (!room || run->LevelModel()->CurrentLevelIndex == *room);
  }

  /// The room that the run is in stands in for the chapter's last, so that its gate ends the chapter.
  static void MakeThisRoomTheLast() {
    const Shared<LevelModelDB> model = Get<LocalDataBase>()->LevelModel();
    model->SetCurrentLevelIndex(model->GetCurrentStageLevelsCount() - 1);
  }

  /// From a cleared room, which stands in for the chapter's last, passes the gate to the chapter's result. Then the
  /// game is closed over it, and killed over it: each time the run comes back before that gate, with the run's gold if
  /// given, not offered to be given up, and passes it again.
  void WinAndComeBackOverTheResult(std::optional<int> gold = std::nullopt) {
    MakeThisRoomTheLast();
    PassTheGate();
    player.WaitScreen(ScreensNames::RewardDialogScreen);
    const int lastRoom = Get<LocalDataBase>()->LevelModel()->GetCurrentStageLevelsCount() - 1;
    const auto isOffered = [this] { return player.IsScreenOpen(ScreensNames::AdvancedAgreementDialogScreen); };
    for (const bool killed : {false, true}) {
      SCOPED_TRACE(killed ? "killed" : "closed");
      killed ? RestartAsKilled(FilesOnDisk()) : Restart();
      BootToUiScene();
      ASSERT_TRUE(player.WaitUntil([&] { return isOffered() || (Hero() && InAClearedRoom(lastRoom)); }));
      ASSERT_FALSE(isOffered()) << "the won run is offered to be given up";
      if (gold) EXPECT_EQ(Progress().Consumables->Gold(), *gold);
      player.Wait(2);
      TakeTheMiddleCards();
      PassTheGate();
      player.WaitScreen(ScreensNames::RewardDialogScreen);
    }
  }

  /// Through the open gate: into the next room, or out of the last to the chapter's result.
  static void PassTheGate() { Get<RoomFinisher>()->Finish(Get<GameSessionSystem>()->GetEntityManager(), nullptr); }

  /// As `RestartAsKilled` with the files on disk, and boots with the player's consent to analytics, for which their
  /// journals wait.
  void RestartAsKilledWithAnalytics() {
    RestartAsKilled(FilesOnDisk());
    BootToUiScene();
    Await(Get<IAnalytics>()->InitializeAsync(true));
  }

  /// How many ends of a run analytics have been told of: the game's metrics journal has a line for each.
  static long ReportedEnds() {
    const std::string journal = TryReadFile(PersistentPath("analytics/metrics.jsonl")).value_or("");
    long ends = 0;
    for (size_t at = 0; (at = journal.find("\"name\":\"BATTLE_SESSION_END\"", at)) != std::string::npos; ++at) ++ends;
    return ends;
  }

  void ExpectLootCreditedOnce() {
    player.WaitScreen(ScreensNames::Menu);
    EXPECT_EQ(Wallet().Gold(), _savedGold + kLoot);
    Restart();
    BootToUiScene();
    player.WaitScreen(ScreensNames::Menu);
    EXPECT_EQ(Wallet().Gold(), _savedGold + kLoot);
  }

  int _savedGold = 0;
  std::optional<Files> _filesAtTheKill;
  std::string server = "off";
};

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
    player.WaitScreen(ScreensNames::ReviveScreen);
    player.Wait(1);
    player.Tap("negativeButton");
  }

  void DieTwiceWithOneRevive() {
    Wallet().SetGems(Assets::Load<ActionsCostConfig>("config/run/ReviveCostConfig")->HardPrice->Gems());
    KillHero();
    player.WaitScreen(ScreensNames::ReviveScreen);
    player.Wait(1);
    player.Tap("positiveButton");
    ASSERT_TRUE(player.WaitUntil([] { return !Progress().IsPlayerDead; }, 5));
    KillHero();
  }

  void Quit() { GiveUpTheRun(); }

 protected:
  /// How many lines of the journal and of analytics' metrics hold that text.
  static long JournalLines(std::string_view text) { return Count(Get<IEventManager>()->GetCurrentPath(), text); }
  static long MetricsLines(std::string_view text) { return Count(PersistentPath("analytics/metrics.jsonl"), text); }

 private:
  static long Count(const std::filesystem::path& file, std::string_view text) {
    const std::string lines = TryReadFile(file).value_or("");
    long count = 0;
    for (size_t at = 0; (at = lines.find(text, at)) != std::string::npos; at += text.size()) ++count;
    return count;
  }
};

// However a run ends, it ends once: the journal, which the guild's quests read back, has one line of the level that the
// run reached, and analytics one credit of its loot, which the save takes once.
TEST_P(RunEndTest, EndsTheRunOnce) {
  Await(Get<IAnalytics>()->InitializeAsync(true));
  Progress().PlayerLevel = 4;
  ASSERT_NO_FATAL_FAILURE((this->*GetParam().play)());
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  const int level = Progress().PlayerLevel;
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(JournalLines("CoreLevelReached"), 1);
  EXPECT_EQ(JournalLines("CoreLevelReached{\"amount\":" + std::to_string(level) + "}"), 1);
  EXPECT_EQ(MetricsLines("\"ACCRUAL_TYPE\":\"BATTLE_REWARD\""), 1);
  ExpectLootCreditedOnce();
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

// The run's end resets the live run, its revives too, before the save that credits it lands: a game killed then must
// find the run's file as the run left it, not with the revive that a new run begins with.
TEST_F(RunFlowTest, AGameKilledAsTheRunEndsResumesItWithTheRevivesItHad) {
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

TEST_F(RunFlowTest, LeavingFromThePauseShowsTheResultAndCreditsTheLoot) {
  GiveUpTheRun();
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::Pause));
  LeaveResult();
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
// once the menu was back, they stood over it and over the next run's loading screen, which then never came off.
TEST_F(RunFlowTest, CardsDueAsTheRunEndsAreNotDealtAfterIt) {
  KillHero();
  player.WaitScreen(ScreensNames::ReviveScreen);
  player.Wait(1);
  player.Tap("negativeButton");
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
// run begun meanwhile must not write its own file in that one's place either.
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
    onDisk = FilesOnDisk();
  }
  RestartAsKilled(onDisk);
  BootToUiScene();
  ExpectLootCreditedOnce();
}

// Until a resumed run's first room writes its file again, that file is all that holds the run.
TEST_F(RunFlowTest, AGameKilledAsAResumedRunLoadsResumesItAgain) {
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
  Wallet().SetGems(Assets::Load<ActionsCostConfig>("config/run/ReviveCostConfig")->HardPrice->Gems() + 1);
  KillHero();
  player.WaitScreen(ScreensNames::ReviveScreen);
  player.Wait(1);
  player.Tap("positiveButton");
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

TEST_F(RunFlowTest, AResumedRunKeepsTheReviveItHasNotUsedAndNotTheOneItHas) {
  Wallet().SetGems(Assets::Load<ActionsCostConfig>("config/run/ReviveCostConfig")->HardPrice->Gems());
  const std::vector<std::string> abilities = Progress().PlayerEffects;
  const float health = Hero()->MainParams->FloatOr("health");
  Restart();
  ExpectResumedWith(health, abilities);
  KillHero();
  player.WaitScreen(ScreensNames::ReviveScreen);
  player.Wait(1);
  player.Tap("positiveButton");
  ASSERT_TRUE(player.WaitUntil([] { return !Progress().IsPlayerDead; }, 5));
  const float revived = Hero()->MainParams->FloatOr("health");

  Restart();
  ExpectResumedWith(revived, abilities);
  KillHero();
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ReviveScreen));
}

TEST_F(OnlineRunFlowTest, AVideoReviveIsFreeAndComesOnlyOnce) {
  const int gems = Wallet().Gems();
  Get<MiscAbConfiguration>()->AdsReviveProbability = 100;
  KillHero();
  player.WaitScreen(ScreensNames::ReviveScreen);
  player.Wait(1);
  player.Tap("videoButton");
  ASSERT_TRUE(player.WaitUntil([] { return !Progress().IsPlayerDead; }, 10));
  player.Wait(1);
  EXPECT_EQ(Wallet().Gems(), gems);
  EXPECT_GT(Hero()->MainParams->FloatOr("health"), 0);

  KillHero();
  player.WaitScreen(ScreensNames::RewardDialogScreen, 3);
  LeaveResult();
  ExpectLootCreditedOnce();
}

TEST_F(OnlineRunFlowTest, AVideoSkippedBeforeItsEndRevivesNoOneAndGivesTheOfferBack) {
  Get<MiscAbConfiguration>()->AdsReviveProbability = 100;
  KillHero();
  player.WaitScreen(ScreensNames::ReviveScreen);
  player.Wait(1);
  player.Tap("videoButton");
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

// A ban or a demand to update that comes while the offer to go on with the run is up stands over it: taken, the run
// would go on over the save that the ban has just emptied, or on a version that the server no longer serves.
TEST_F(RunFlowTest, ABanOrARequiredUpdateStandsOverTheOfferToGoOnWithTheRun) {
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

TEST_F(RunFlowTest, ARunResumesWithItsAbilitiesHealthAndLoot) {
  Hero()->MainParams->SetFloat("health", 42);
  Get<PlayerProgressManager>()->SaveGameSession();
  const std::vector<std::string> abilities = Progress().PlayerEffects;
  ASSERT_FALSE(abilities.empty());

  Restart();
  ExpectResumedWith(42, abilities);
}

// The bot answers as a player who wants his run: it takes back the run that a launch offers, and, asked whether to
// leave one from the pause, stays and plays on.
TEST_F(RunFlowTest, TheBotTakesBackAnUnfinishedRunAndStaysInOneThatItIsAskedToLeave) {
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
TEST_F(RunFlowTest, AResumedRunsLevelBarShowsHowFarItsLevelHasFilled) {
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

TEST_F(RunFlowTest, AKilledGameResumesTheRunAsItWasLastStored) {
  Hero()->MainParams->SetFloat("health", 42);
  Get<PlayerProgressManager>()->SaveGameSession();
  const std::vector<std::string> abilities = Progress().PlayerEffects;

  const auto onDisk = FilesOnDisk();
  Progress().Consumables->SetGold(kLoot + 5);
  Hero()->MainParams->SetFloat("health", 7);
  RestartAsKilled(onDisk);

  ExpectResumedWith(42, abilities);
}

TEST_F(RunFlowTest, AGameKilledInARoomNotYetWonComesBackBeforeTheGateThatLedThereAndThenFightsIt) {
  const auto fightingIn = [](int room) {
    const Ref<LocalDataBase> run = Get<LocalDataBase>();
    return Hero() && run->LevelModel()->CurrentLevelIndex == room && run->RoomModel->gameStage == GameStage::Battle;
  };
  // The chapter's second room is the best that he has won yet, which the save stores as he leaves it.
  for (int second = 0; second < 300 && !InAClearedRoom(1); ++second) player.Autoplay(1);
  ASSERT_TRUE(InAClearedRoom(1));
  player.Wait(2);
  TakeTheMiddleCards();
  PassTheGate();
  ASSERT_TRUE(player.WaitUntil([&] { return fightingIn(2); }));

  RestartAsKilled(FilesOnDisk());
  AnswerTheOffer("Yes");
  ASSERT_TRUE(player.WaitUntil([] { return Hero() && InAClearedRoom(); }));
  // Not the room that he was fighting in, its monsters gone: he would walk through it for nothing.
  EXPECT_EQ(Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex, 1);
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
  for (int second = 0; second < 300 && !InAClearedRoom(1); ++second) player.Autoplay(1);
  ASSERT_TRUE(InAClearedRoom(1));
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
  EXPECT_EQ(TextOf("topStageText"), left.rooms);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomCountTest,
                         testing::Values(LeftInARoom{"InTheRoomWon", false, false, "Rooms 0/29"},
                                         LeftInARoom{"InTheNextRoomsFight", true, false, "Rooms 1/29"},
                                         LeftInARoom{"ResumedAfterAKillInTheNextRoomsFight", true, true, "Rooms 1/29"}),
                         RowNamedByItsName());

TEST_F(RunFlowTest, AnAbilityTakenJustBeforeTheGameIsKilledIsStillThereWhenTheRunResumes) {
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

// Else closing the game would deal the cards again, and a reroll paid for would come back for free.
TEST_F(RunFlowTest, AGameKilledOverTheCardsOfALevelUpDealsTheSameOnesWhenTheRunResumes) {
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

// A run file edited by hand once owed the hero some two billion choices, which the resumed run dealt one screen at a
// time for as long as the player tapped, and wrote back each time; a hero level past the table's end was kept.
TEST_F(RunFlowTest, AHeroLevelOrACountOfChoicesOwedOutsideTheLevelTableIsBroughtBackIntoIt) {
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

// A hero stored at 0 health or below, from a file edited by hand, stood in his room neither dead nor able to go on.
TEST_F(RunFlowTest, AHeroStoredAliveAtNoHealthComesBackWhole) {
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

TEST_F(RunFlowTest, AChestThatAnOldSaveHoldsIsOpenedIntoTheResumedRunAndStoredSoInBothFiles) {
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

TEST_F(RunFlowTest, TheChestsThatAResumedRunOpensShowOverItsRoomOnceItHasLoaded) {
  Get<SaveGame>()->DroppedChestsNames.push_back({"WoodenChest", LootBoxSource::Boss});
  Get<ISaveGameManager>()->Save();
  RestartAndAnswer("Yes");
  // The chest's screen stops the clock: shown under the loading screens, it held the room from ever being built.
  ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
  player.WaitScreen(ScreensNames::ChestScreen);
  player.Wait(1);
  player.Tap("openButton");
}

TEST_F(RunFlowTest, AClearedRoomThatIsResumedGivesItsExperienceOnlyOnce) {
  const auto experience = [] { return std::pair(Progress().PlayerLevel, Hero()->MainParams->FloatOr("experience")); };
  // The chapter's first room gives no experience; its second does.
  const auto secondRoomCleared = [] { return InAClearedRoom(1); };
  const auto secondRoomBegun = [] { return Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex == 1 && Hero(); };
  for (int second = 0; second < 300 && !secondRoomBegun(); ++second) player.Autoplay(1);
  ASSERT_TRUE(secondRoomBegun());
  const auto before = experience();
  for (int second = 0; second < 300 && !secondRoomCleared(); ++second) player.Autoplay(1);
  ASSERT_TRUE(secondRoomCleared());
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

TEST_F(RunFlowTest, ARunThatIsNotResumedIsCreditedOnce) {
  RestartAndAnswer("No");
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::LoadingScreen)) << "its bar would show under the result's last line";
  LeaveResult();
  ExpectLootCreditedOnce();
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

}  // namespace

}  // namespace torvane
