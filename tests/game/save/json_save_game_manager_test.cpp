#include "game/save/json_save_game_manager.h"

#include "engine/base/data_folder.h"
#include "engine/base/format.h"
#include "engine/inject/container.h"
#include "game/data/progression/int_array_container.h"
#include "game/effects/abilities/abilities_pool_configs.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/effects_book.h"
#include "game/inventory/inventory_manager.h"
#include "game/loot/chests/directional_lootbox_config.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/loot/chests/lootbox_config.h"
#include "game/quests/feature_loaders.h"
#include "game/quests/gifts/daily_gifts_manager.h"
#include "game/quests/quests_container.h"
#include "game/quests/triggers/quest_consumable_processor.h"
#include "game/run/player_progress_manager.h"
#include "game/run/session_manager.h"
#include "game/save/game_progress_resetter.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/json_storage_base.h"
#include "support/full_disk.h"
#include "support/game/services_test.h"

namespace torvane {

namespace {

/// The save's file, written and read by the real save manager.
class SaveFileTest : public ServicesTest {
 protected:
  SaveFileTest() {
    // What a chest gives reaches the run's pool of abilities, which a scene binds in the game.
    container->Bind<AbilitiesPoolManager>();
    container->BindInstance(New<AbilitiesTokenCostConfig>());
    container->BindInstance(New<EffectsBook>());
  }

  static std::filesystem::path Path() { return PersistentPath(JSONSaveGameManager::kFileName); }
  /// The line that says where a damaged file went, the player's only way back to it.
  static std::string KeptAsideLine() {
    return Format("{0} could not be read; it is kept as {0}.unreadable", Path().string());
  }
  static std::string WithFirstLetterChanged(std::string text) {
    text[0] = text[0] == 'A' ? 'B' : 'A';
    return text;
  }
  Ref<JSONSaveGameManager> Manager() { return Get<ISaveGameManager>().Cast<JSONSaveGameManager>(); }
};

TEST_F(SaveFileTest, ADamagedFileIsKeptAsideAndChangesNothing) {
  Wallet().SetGold(777);
  Manager()->Save();
  const std::string whole = ReadFile(Path());

  // A number beyond its field's range is as damaged as a wrongly typed record: neither may come in wrapped or cut.
  const std::pair<const char*, std::string> damaged[] = {
      {"empty", std::string()},
      {"cut short", whole.substr(0, 100)},
      {"one letter changed", WithFirstLetterChanged(whole)},
      {"a record of the wrong type", EncryptStorageText(R"({"_consumables": [1]})")},
      {"a number beyond its field", EncryptStorageText(R"({"_consumables": {"_gold": 99999999999}})")},
  };
  const std::string kept = KeptAsideLine();
  for (const auto& [what, text] : damaged) {
    SCOPED_TRACE(what);
    const int failures = CountLogged("Failed to load savegame: ");
    const int keptBefore = CountLogged(kept);
    WriteFileAtomically(Path(), text);
    Manager()->Load();
    EXPECT_EQ(CountLogged("Failed to load savegame: "), failures + 1);
    EXPECT_EQ(CountLogged(kept), keptBefore + 1);
    EXPECT_EQ(Wallet().Gold(), 777);
    Manager()->Save();
    EXPECT_EQ(ReadFile(Path().string() + ".unreadable"), text);
    DeleteFile(Path().string() + ".unreadable");
  }
}

// On a full disk a damaged file cannot be copied aside: it is moved, which takes no room, and kept all the same.
TEST_F(SaveFileTest, ADamagedFileOnAFullDiskIsMovedAsideWhole) {
  Wallet().SetGold(777);
  Manager()->Save();
  const std::string damaged = WithFirstLetterChanged(ReadFile(Path()));
  WriteFileAtomically(Path(), damaged);
  {
    const FullDisk disk(16);
    Manager()->Load();
  }
  EXPECT_EQ(Wallet().Gold(), 777);
  EXPECT_EQ(ReadFile(Path().string() + ".unreadable"), damaged);
  EXPECT_EQ(CountLogged(KeptAsideLine()), 1);
}

// Left in its place, a folder where the save goes would refuse every save, and the server's copy that could bring the
// progress back.
TEST_F(SaveFileTest, AFolderInTheSavesPlaceIsMovedAsideAndTheNextSaveLands) {
  Wallet().SetGold(555);
  DeleteFile(Path());
  CreateFolder(Path() / "inside");
  Manager()->Load();
  EXPECT_TRUE(std::filesystem::is_directory(Path().string() + ".unreadable/inside"));
  Wallet().SetGold(556);
  Manager()->Save();
  Wallet().SetGold(0);
  Manager()->Load();
  EXPECT_EQ(Wallet().Gold(), 556);
}

// A level past the table's end would have the reward screen count up through every level to it, until memory runs out,
// and one below 0 would be read from the table by the menu's level panel and by the end of every room.
TEST_F(SaveFileTest, AnAccountLevelOutsideTheLevelTableIsBroughtBackIntoIt) {
  const int highest = Count(Get<IntArrayContainer>("MetaProgression")->Values);
  Wallet().SetGold(444);
  Manager()->Save();
  const Json stored = Json::Parse(DecryptStorageText(ReadFile(Path())));
  for (const auto& [written, taken] :
       {std::pair{std::numeric_limits<int>::max(), highest}, std::pair{highest + 1, highest}, std::pair{-5, 0},
        std::pair{highest, highest}, std::pair{0, 0}}) {
    SCOPED_TRACE(written);
    Json changed = stored;
    changed["_playerLevel"] = written;
    WriteFileAtomically(Path(), EncryptStorageText(changed.Dump()));
    const int repairs = CountLogged("The save's account level");
    Manager()->Load();
    EXPECT_EQ(Manager()->GetSaveGame()->PlayerLevel(), taken);
    EXPECT_EQ(CountLogged("The save's account level"), repairs + (written == taken ? 0 : 1));
    EXPECT_EQ(Wallet().Gold(), 444) << "The rest of the save was lost";
  }
}

TEST_F(SaveFileTest, AFailedWriteLeavesThePreviousSave) {
  Wallet().SetGold(5);
  Manager()->Save();
  Wallet().SetGold(6);
  {
    const FullDisk disk(100);
    EXPECT_THROW(Manager()->Save(), FileError);
  }
  Manager()->Load();
  EXPECT_EQ(Wallet().Gold(), 5);
}

TEST_F(SaveFileTest, WhatALoadChangesIsNeitherEarnedNorSpent) {
  Wallet().SetGold(100);
  Manager()->Save();
  std::vector<int> deltas;
  const auto processor = container->Create<QuestConsumableProcessor>(QuestConsumableProcessor::ChangeAction(
      Manager(), [&](const std::string&, int delta) { deltas.push_back(delta); }));
  Wallet().SetGold(250);
  Manager()->Load();
  Wallet().SetGold(90);
  EXPECT_EQ(deltas, (std::vector{150, -10}));
}

// The day's games with the sharper come back at the first load after the UTC day that spent them, and not before,
// however few are left, even a count that has fallen below none.
TEST_F(SaveFileTest, TheSharpersGamesComeBackAtTheFirstLoadOfTheNextDay) {
  SharperInfo& sharper = Get<SaveGame>()->SharperInfo;
  App().SkipWallClock(DateTime(2026, 12, 31, 7, 30) - DateTime::UtcNow());
  sharper.RefreshDate();
  sharper.Count = -2;
  Manager()->Save();

  struct Load {
    DateTime at;
    int count;
    std::string date;
  };
  for (const auto& [at, count, date] : {Load{DateTime(2026, 12, 31, 23, 59, 59), -2, "2026-12-31 00:00:00Z"},
                                        Load{DateTime(2027, 1, 1), -2, "2026-12-31 00:00:00Z"},
                                        Load{DateTime(2027, 1, 1, 0, 0, 1), 20, "2027-01-01 00:00:00Z"}}) {
    App().SkipWallClock(at - DateTime::UtcNow());
    Manager()->Load();
    EXPECT_EQ(sharper.Count, count) << at.ToString("u");
    EXPECT_EQ(sharper.Date, date) << at.ToString("u");
  }

  sharper.Count = 7;
  Manager()->Save();
  App().SkipWallClock(TimeSpan::FromHours(23));
  Manager()->Load();
  EXPECT_EQ(sharper.Count, 7) << "The day's games came back twice in one day";

  // A record that names no day yet keeps its count, and takes today's.
  sharper.Date.clear();
  sharper.Count = 3;
  Manager()->Save();
  Manager()->Load();
  EXPECT_EQ(sharper.Count, 3);
  EXPECT_EQ(sharper.Date, "2027-01-01 00:00:00Z");
}

TEST_F(SaveFileTest, AnOlderFileKeepsWhatItHoldsTakesTheDefaultsItNeverKnewAndIsWrittenAtThisVersion) {
  using Keys = std::vector<std::string>;
  Get<SaveGame>("Default")->Inventory->EverPickedItems = {"Sword", "Bow"};
  Wallet().SetGold(321);
  Manager()->Save();
  const int current = Manager()->GetSaveGame()->Version();
  const auto storeAs = [&](int version, const Keys& everPicked) {
    Json stored = Json::Parse(DecryptStorageText(ReadFile(Path())));
    stored["_version"] = version;
    Json::Array keys(everPicked.begin(), everPicked.end());
    stored["_inventory"]["_everPickedItems"] = keys;
    WriteFileAtomically(Path(), EncryptStorageText(stored.Dump()));
  };
  const auto storedVersion = [&] { return Json::Parse(DecryptStorageText(ReadFile(Path())))["_version"].AsInt(); };
  const auto everPicked = [&] { return Manager()->GetSaveGame()->Inventory->EverPickedItems; };

  storeAs(current - 1, {"Bow", "Axe"});
  const int failures = CountLogged("Failed to load savegame");
  Manager()->Load();
  EXPECT_EQ(CountLogged(fmt::format("No save game preprocessor found for version: {}", current - 1)), 1);
  EXPECT_EQ(CountLogged("Failed to load savegame"), failures);
  EXPECT_EQ(Wallet().Gold(), 321);
  EXPECT_EQ(everPicked(), (Keys{"Bow", "Axe", "Sword"}));
  EXPECT_EQ(Manager()->GetSaveGame()->Version(), current);
  Manager()->Save();
  EXPECT_EQ(storedVersion(), current);

  // A file of this version is taken as it stands.
  storeAs(current, {"Axe"});
  Manager()->Load();
  EXPECT_EQ(everPicked(), Keys{"Axe"});
  EXPECT_EQ(CountLogged("No save game preprocessor found"), 1);
}

// This version's next save writes its own record over the file, and with it drops whatever only the later one reads.
TEST_F(SaveFileTest, ALaterVersionsFileIsPlayedAndKeptAsItWasBeforeTheNextSaveReplacesIt) {
  Wallet().SetGold(432);
  Manager()->Save();
  const int current = Manager()->GetSaveGame()->Version();
  Json stored = Json::Parse(DecryptStorageText(ReadFile(Path())));
  stored["_version"] = current + 5;
  stored["_fromALaterVersion"] = "kept";
  const std::string later = EncryptStorageText(stored.Dump());
  WriteFileAtomically(Path(), later);

  Wallet().SetGold(0);
  Manager()->Load();
  EXPECT_EQ(Wallet().Gold(), 432);
  EXPECT_EQ(CountLogged(fmt::format("{} was written by a later version of the game (save version {}; this one writes "
                                    "{}): it is played as far as this version reads it, and kept as {}.unreadable",
                                    Path().string(), current + 5, current, Path().string())),
            1);
  Manager()->Save();
  EXPECT_EQ(Json::Parse(DecryptStorageText(ReadFile(Path())))["_version"].AsInt(), current);
  EXPECT_EQ(ReadFile(Path().string() + ".unreadable"), later);

  // The file of this version that replaced it is no later one.
  Manager()->Load();
  EXPECT_EQ(CountLogged("was written by a later version"), 1);
}

TEST_F(SaveFileTest, AResetLeavesADefaultSaveNoRunToResumeAndNoQuestsOrGiftsOfTheAccountLeft) {
  const int startingGold = Wallet().Gold();
  Wallet().SetGold(startingGold + 500);
  Manager()->Save();
  WriteFileAtomically(PlayerProgressManager::FilePath(), "a run that was left");
  // The account's quests and gifts, as its copy on the server brought them, are its own too.
  Get<IQuestsLoader>()->Save(New<QuestsContainer>());
  Get<IDailyGiftLoader>()->Save(New<DailyGiftsContainer>());

  Get<IGameProgressResetter>()->ResetGameProgress();
  EXPECT_FALSE(PlayerProgressManager::IsUncompletedSessionExists());
  EXPECT_FALSE(FileExists(PersistentPath("quests.json")));
  EXPECT_FALSE(FileExists(PersistentPath("dailyGifts.json")));
  // The game starts again from the launch scene after a reset, so the file is what counts.
  Manager()->Load();
  EXPECT_EQ(Manager()->GetSaveGame()->Consumables->Gold(), startingGold);
}

// A reset on a full disk goes on past the account's forgetting: the file must keep neither the progress nor the
// unfinished run of the account left behind, which would go to whichever account signs in next.
TEST_F(SaveFileTest, AResetOnAFullDiskLeavesNothingOfTheProgressBehind) {
  const int startingGold = Wallet().Gold();
  Wallet().SetGold(startingGold + 500);
  Manager()->Save();
  WriteFileAtomically(PlayerProgressManager::FilePath(), "a run that was left");
  {
    const FullDisk disk(0);
    Get<IGameProgressResetter>()->ResetGameProgress();
  }
  EXPECT_FALSE(PlayerProgressManager::IsUncompletedSessionExists());
  Manager()->Load();
  EXPECT_EQ(Manager()->GetSaveGame()->Consumables->Gold(), startingGold);
}

TEST_F(SaveFileTest, EveryPresentedChestOpens) {
  for (const Shared<ChestConfig>& chest : Get<LootboxConfig>()->ChestConfigs) {
    const auto loot = Get<LootBoxService>()->OpenLootbox(chest->Key, false, LootBoxSource::Present);
    const bool gaveSomething = !loot->DroppedLoot.empty() || loot->DroppedConsumablesInfo->IsNotEmpty();
    EXPECT_TRUE(gaveSomething || chest->HiddenOpen) << chest->Key;
  }
  EXPECT_FALSE(Get<InventoryManager>()->InventoryIsEmpty());
}

}  // namespace

}  // namespace torvane
