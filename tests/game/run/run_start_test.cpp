#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/serial/json.h"
#include "game/analytics/analytics_data.h"
#include "game/analytics/events_helper.h"
#include "game/analytics/stage_level_presets_collection.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/loot/meta/energy_config.h"
#include "game/modes/rotational_mode_helper.h"
#include "game/modes/rotational_mode_launcher.h"
#include "game/modes/rotational_mode_service.h"
#include "game/run/boosters_manager.h"
#include "game/run/death/revive_manager.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/run/launch/session_manager_game_launcher_checker.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/storage_file.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/full_disk.h"
#include "support/game/game_test.h"

namespace torvane {

namespace {

constexpr int kLoot = 77;

class RunStartTest : public GameTest {
 protected:
  /// Closes the game with a run file that holds some gold, and that `edit` may then change. Answers the save's gold.
  int CloseWithRunFile(const std::function<void(Json&)>& edit) {
    BootToMenu();
    const Ref<LocalDataBase> db = Get<LocalDataBase>();
    db->SaveEmptyPlayer();
    db->PlayerProgress->Consumables->SetGold(kLoot);
    PlayerProgressManager::SaveProgress(db);
    Json run = Json::Parse(DecryptStorageText(ReadFile(PlayerProgressManager::FilePath())));
    edit(run);
    WriteFileAtomically(PlayerProgressManager::FilePath(), EncryptStorageText(run.Dump()));
    const int gold = Wallet().Gold();
    Restart();
    return gold;
  }

  void ExpectMenuWithGold(int gold) {
    player.WaitScreen(ScreensNames::Menu);
    EXPECT_EQ(Wallet().Gold(), gold);
    EXPECT_EQ(Get<LocalDataBase>()->PlayerProgress->Consumables->Gold(), 0);
    EXPECT_FALSE(PlayerProgressManager::IsUncompletedSessionExists());
  }
};

TEST_F(RunStartTest, ARunFileThatFailsValidationLeavesNothingBehind) {
  ExpectError("has been corrupted");
  // A negative chapter, or no chapters at all, would leave the launch without any screen, at every start, whichever
  // answer the player gave. A kind of stage that the game does not know would fail in every room of the resumed run,
  // and a chapter past the last one would build its room without the hero, or show its result as of that chapter.
  const std::pair<const char*, const char*> kBrokenPlaces[] = {
      {"_currentLevelIndex", "-1"},        {"CurrentStageIndex", "-1"}, {"CurrentStageIndex", "9999"},
      {"_lastUnlockedChapterIndex", "-1"}, {"LevelsSequence", "[]"},    {"_stageMode", "99"},
  };
  for (const auto& [field, value] : kBrokenPlaces) {
    const int gold = CloseWithRunFile([&](Json& run) { run["_levelModel"][field] = Json::Parse(value); });
    BootToUiScene();
    ExpectMenuWithGold(gold);
  }
}

TEST_F(RunStartTest, ADamagedRunFileIsKeptAsideAndLeadsToTheMenuWithTheSaveIntact) {
  ExpectError("deserialize");
  const int gold = CloseWithRunFile([](Json&) {});
  const std::string damaged = "\x7f not what was written";
  WriteFileAtomically(PlayerProgressManager::FilePath(), damaged);
  Restart();
  BootToUiScene();
  ExpectMenuWithGold(gold);
  const auto folder = PlayerProgressManager::FilePath().parent_path();
  EXPECT_TRUE(std::ranges::any_of(std::filesystem::directory_iterator(folder), [&](const auto& entry) {
    return entry.path() != PlayerProgressManager::FilePath() && TryReadFile(entry.path()) == damaged;
  })) << "The damaged file was not kept";
}

// A folder in the run file's place holds no run, and would refuse the file of every run after it, so that a game killed
// in one of them loses it: it is moved aside, and runs are stored again.
TEST_F(RunStartTest, AFolderInTheRunFilesPlaceIsMovedAsideAndRunsAreStoredAgain) {
  BootToMenu();
  CreateFolder(PlayerProgressManager::FilePath() / "inside");
  RelaunchToMenu();
  EXPECT_FALSE(PlayerProgressManager::IsUncompletedSessionExists());
  EXPECT_TRUE(std::filesystem::is_directory(PlayerProgressManager::FilePath().string() + ".unreadable/inside"));
  const Ref<LocalDataBase> db = Get<LocalDataBase>();
  db->SaveEmptyPlayer();
  PlayerProgressManager::SaveProgress(db);
  EXPECT_TRUE(PlayerProgressManager::IsUncompletedSessionExists());
}

TEST_F(RunStartTest, ARunFileCannotNameAForeignType) {
  ExpectError("deserialize");
  const int gold = CloseWithRunFile([](Json& run) { run["_levelModel"]["$type"] = "SaveGame"; });
  BootToUiScene();
  ExpectMenuWithGold(gold);
}

TEST_F(RunStartTest, ARunWhoseHeroWasDeadIsCreditedOnceAndNotOffered) {
  const int gold = CloseWithRunFile([](Json& run) { run["_isPlayerDead"] = true; });
  BootToUiScene();
  ExpectMenuWithGold(gold + kLoot);
  Restart();
  BootToUiScene();
  ExpectMenuWithGold(gold + kLoot);
}

TEST_F(RunStartTest, ARunThatCannotBeRestoredIsClosedAndLeadsToTheMenu) {
  ExpectError("Failed load game");
  const int gold = CloseWithRunFile(
      [](Json& run) { run["_rotationalModeData"] = Json::Object{{"_modeName", "Gone"}, {"_modeType", 2}}; });
  BootToUiScene();
  player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
  player.Wait(1);
  player.Tap("Yes");
  ExpectMenuWithGold(gold + kLoot);
}

TEST_F(RunStartTest, AFullDiskDoesNotKeepHimFromPlayingAndIsToldOnceForEachFile) {
  BootToMenu();
  const FullDisk disk(0);
  ExpectError("Could not write");
  Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
  player.WaitScreen(ScreensNames::AbilityChoose);
  EXPECT_TRUE(Get<LocalDataBase>()->InGame);
  // Each card and each room saves the run and the game again, and each of those writes fails as the first did.
  player.Autoplay(90);
  EXPECT_GE(Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex, 2);
  for (const std::filesystem::path& file : {PlayerProgressManager::FilePath(), PersistentPath("savegame.json")})
    EXPECT_EQ(CountLogged("Could not write " + file.string()), 1) << file;
}

TEST_F(RunStartTest, AStartThatFailsAfterPayingIsRefunded) {
  BootToMenu();
  Wallet().SetChallengeTicket(1);
  const auto withoutRooms = New<RotationalModeConfig>();
  withoutRooms->ModeType = RotationalModeType::GoldRush;

  ExpectError("Can't start the run");
  Await(Get<RotationalModeLauncher>()->StartRotationalMode(withoutRooms));
  player.Wait(1);
  EXPECT_EQ(Wallet().ChallengeTicket(), 1);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::LoadingScreen));
  EXPECT_FALSE(Get<LocalDataBase>()->InGame);
  EXPECT_EQ(Get<LocalDataBase>()->GameModeStates, GameModeState::Normal);
  EXPECT_FALSE(Get<RotationalModeService>()->CurrentRotationalMode);
  EXPECT_FALSE(Get<LocalDataBase>()->PlayerProgress->GetRotationalModeData());
}

TEST_F(RunStartTest, AStartWithoutTheEnergyForItTakesNothingAndSaysHowEnergyComesBack) {
  BootToMenu();
  const int cost = Get<EnergyConfig>()->StoryModeCost;
  Wallet().SetEnergy(cost - 1);
  player.Tap("startButton");
  player.WaitScreen(ScreensNames::MapSelectChapterScreen);
  player.Wait(1.5f);

  player.Tap("playNormalGame");
  player.WaitScreen(ScreensNames::DailyOffersScreen, 2);
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::FastModalMessageScreen));
  EXPECT_TRUE(player.CanTap("Not enough energy!"));
  ASSERT_TRUE(player.WaitUntil([&] { return !player.IsScreenOpen(ScreensNames::FastModalMessageScreen); }, 5));
  EXPECT_TRUE(player.CanTap("Out of energy"));
  player.Tap("okButton");
  ASSERT_TRUE(player.WaitUntil([&] { return !player.IsScreenOpen(ScreensNames::DailyOffersScreen); }, 2));
  EXPECT_EQ(Wallet().Energy(), cost - 1);
  EXPECT_FALSE(Get<LocalDataBase>()->InGame);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::LoadingScreen));

  // Once it has come back, the same button starts the run and takes its price.
  Wallet().SetEnergy(cost);
  player.Tap("playNormalGame");
  player.WaitScreen(ScreensNames::Joystick);
  EXPECT_EQ(Wallet().Energy(), 0);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::DailyOffersScreen));
}

// A full bag would leave no room for what the run finds: the start takes nothing and says so.
TEST_F(RunStartTest, AStartWithAFullBagTakesNothingAndSaysSo) {
  BootToMenu();
  const int cost = Get<EnergyConfig>()->StoryModeCost;
  Wallet().SetEnergy(cost);
  const Ref<InventoryManager> items = Get<InventoryManager>();
  while (!items->InventoryIsFull()) items->CreateAndPickItem("flint_pistol");
  player.Tap("startButton");
  player.WaitScreen(ScreensNames::MapSelectChapterScreen);
  player.Wait(1.5f);

  player.Tap("playNormalGame");
  player.WaitScreen(ScreensNames::StartSessionWithoutKeysDialogScreen, 2);
  player.Wait(1);
  EXPECT_EQ(Wallet().Energy(), cost);
  EXPECT_FALSE(Get<LocalDataBase>()->InGame);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::LoadingScreen));
}

// A challenge is paid with a ticket while the player has one, and with energy once he has none.
TEST_F(RunStartTest, AChallengeIsPaidWithATicketWhileThereIsOneAndWithEnergyAfter) {
  using Resource = SessionManagerGameLauncherChecker::StartResourceType;
  BootToMenu();
  const Ref<SessionManagerGameLauncherChecker> checker = Get<SessionManagerGameLauncherChecker>();
  for (const RotationalModeType mode : {RotationalModeType::GoldRush, RotationalModeType::Dungeon}) {
    Wallet().SetChallengeTicket(1);
    EXPECT_EQ(checker->GetStartRotationalModeCost(mode).ResourceType, Resource::ChallengeTicket) << EnumName(mode);
    Wallet().SetChallengeTicket(0);
    EXPECT_EQ(checker->GetStartRotationalModeCost(mode).ResourceType, Resource::Energy) << EnumName(mode);
  }
}

TEST_F(RunStartTest, ThePoolCountsPicksAndSurvivesTheRunFile) {
  BootToRootScene();
  const Ref<AbilitiesPoolManager> pool = Get<AbilitiesPoolManager>();
  pool->PickAbility("ExtraLife", AbilitySource::Demon);
  pool->PickAbility("ExtraLife", AbilitySource::LevelUp);
  pool->IncreaseIntValue(PoolConstants::CountGunsmith, 1);

  const JsonOptions form = kGeneralJson.WithTypeTags();
  const auto stored = FromJson<Shared<AbilitiesPoolData>>(ToJson(pool->PoolData, form), form);
  EXPECT_EQ(stored->GetIntParam("Total_ExtraLife")->Value, 2);
  EXPECT_EQ(stored->GetAbilityTokens().GetOr(PoolConstants::tokenLife), 4);
  EXPECT_EQ(stored->PickedAbilities.at(0).AbilitySource, AbilitySource::Demon);

  pool->Reset();
  EXPECT_EQ(pool->PoolData->GetIntParam("Total_ExtraLife")->Value, 0);
  EXPECT_EQ(pool->PoolData->GetIntParam(PoolConstants::CountGunsmith)->Value, 1);
  EXPECT_EQ(pool->GetPassiveAbility("NoSuchChest", true), "");
}

TEST_F(RunStartTest, BoostersAreSpentOnceAndOnlyInChapters) {
  BootToRootScene();
  const Ref<BoostersManager> boosters = Get<BoostersManager>();
  Wallet().SetBoosterAttack(2);
  boosters->AddBooster(BoosterType::BoosterAttack);
  EXPECT_TRUE(boosters->GetAppliedBoosters().empty());

  SkipTutorial();
  EXPECT_EQ(boosters->GetAppliedBoosters().size(), 1);
  EXPECT_TRUE(boosters->GetAppliedBoosters().empty());
  EXPECT_EQ(Wallet().BoosterAttack(), 1);
}

// The boosters are spent as the run begins, and the abilities that they give are the run's at once: a game killed
// while their screens show must find both in its files, or it would give the boosters back and keep what they gave.
// The run's start pick, whose cards follow theirs, must be owed there too: a resumed run does not begin again.
TEST_F(RunStartTest, BoostersAreSpentInTheSavedGameAsTheRunStoresWhatTheyGave) {
  BootToMenu();
  Wallet().SetBoosterAttack(2);
  Wallet().SetBoosterDefense(2);
  Get<BoostersManager>()->AddBooster(BoosterType::BoosterAttack);
  Get<BoostersManager>()->AddBooster(BoosterType::BoosterDefense);
  Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
  const auto stored = [] { return Json::Parse(DecryptStorageText(ReadFile(PlayerProgressManager::FilePath()))); };
  for (int screen = 0; screen < 2; ++screen) {
    SCOPED_TRACE(screen);
    player.WaitScreen(ScreensNames::BoosterAbilityScreen);
    EXPECT_EQ(StoredSave()->Consumables->BoosterAttack(), 1);
    EXPECT_EQ(StoredSave()->Consumables->BoosterDefense(), 1);
    EXPECT_EQ(Count(stored()["_playerEffects"].Items()), 2);
    EXPECT_EQ(stored()["_abilitiesReadyToReceiveCount"].AsInt(), 1);
    player.Wait(1);
    // The second goes as a phone's back sends it on, past a screen that is only to be read.
    screen == 0 ? player.Tap("okButton") : player.Key("escape");
    ASSERT_TRUE(player.WaitUntil([this] { return !player.IsScreenOpen(ScreensNames::BoosterAbilityScreen); }));
  }
}

// Begun is what the menu's tutorials of the gold rush and the dungeon ask of their chapters too.
TEST_F(RunStartTest, HardModeUnlocksWhenItsChapterIsBegun) {
  BootToRootScene();
  SkipTutorial();
  const Ref<SaveGame> save = Get<SaveGame>();
  const auto isUnlocked = [] { return Get<HardModeManager>()->IsUnlockedMode(); };
  constexpr int kChapter = HardModeManager::HardModeUnlockChapter;

  save->SetLastUnlockedNormalChapterIndex(kChapter - 1);
  EXPECT_FALSE(isUnlocked()) << "the chapter before";
  save->SetLastUnlockedNormalChapterIndex(kChapter);
  EXPECT_FALSE(isUnlocked()) << "open, and not yet played";

  const int firstRoom =
      EventsHelper::GetLevelsIndexesParamForChapter(Get<LocalDataBase>(), Get<StageLevelPresetsCollection>(), kChapter)
          .front();
  ++save->AnalyticsData.GetRoomCounter(firstRoom).RoomStartCounter;
  EXPECT_TRUE(isUnlocked()) << "its first room begun";
  save->AnalyticsData.GetRoomCounter(firstRoom).RoomStartCounter = 0;
  save->ChapterTopStageData.SetChapterTopStage(kChapter, 1);
  EXPECT_TRUE(isUnlocked()) << "a room past its first reached";
  save->ChapterTopStageData.SetChapterTopStage(kChapter, 0);
  save->SetLastUnlockedNormalChapterIndex(kChapter + 1);
  EXPECT_TRUE(isUnlocked()) << "the chapter after open";
}

TEST_F(RunStartTest, ModeRoomsRepeatOnlyAfterAllWereUsed) {
  const auto rooms =
      RotationalModeHelper::ProcessTemplate(std::vector(6, LevelType::Common), {.CommonLevels = {"a", "b", "c"}});
  for (const int round : {0, 3})
    EXPECT_EQ((std::set{rooms[round]->Name, rooms[round + 1]->Name, rooms[round + 2]->Name}).size(), 3);
}

}  // namespace

}  // namespace torvane
