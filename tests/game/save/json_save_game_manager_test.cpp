#include "game/save/json_save_game_manager.h"

#include "engine/base/data_folder.h"
#include "engine/inject/container.h"
#include "game/analytics/analytics_installer.h"
#include "game/core/core_installer.h"
#include "game/data/data_installer.h"
#include "game/effects/abilities/abilities_pool_configs.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/effects_book.h"
#include "game/guild/profile/profile_installer.h"
#include "game/inventory/inventory_installer.h"
#include "game/inventory/inventory_manager.h"
#include "game/loot/chests/directional_lootbox_config.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/loot/chests/lootbox_config.h"
#include "game/loot/loot_installer.h"
#include "game/modes/themed/themed_events_installer.h"
#include "game/quests/quests_installer.h"
#include "game/quests/triggers/quest_consumable_processor.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/run/player_progress_manager.h"
#include "game/run/session_manager.h"
#include "game/save/game_progress_resetter.h"
#include "game/save/save_game.h"
#include "game/save/save_installer.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/json_storage_base.h"
#include "game/server/server_installer.h"
#include "game/shop/ads/ads_installer.h"
#include "game/shop/shop_installer.h"
#include "game/startup/unfinished_services_installer.h"
#include "services/local_services_installer.h"
#include "support/full_disk.h"
#include "support/game/game_test.h"

namespace torvane {

namespace {

class SaveFileTest : public EngineTest {
 protected:
  SaveFileTest() {
    for (const auto install : {services::InstallLocalServices, InstallServer, InstallProfile, InstallAnalytics,
                               InstallAds, InstallCore, InstallInventory, InstallData, InstallSave, InstallQuests,
                               InstallLoot, InstallThemedEvents, InstallUnfinishedServices})
      install(*Container::Root());
    Container::Root()->Bind<AbilitiesPoolManager>();
    Container::Root()->BindInstance(New<AbilitiesTokenCostConfig>());
    Container::Root()->BindInstance(New<EffectsBook>());
  }

  template <class T>
  static Ref<T> Get() {
    return Container::Root()->Resolve<T>();
  }

  static std::filesystem::path Path() { return PersistentPath(JSONSaveGameManager::kFileName); }
  static Ref<JSONSaveGameManager> Manager() { return Get<ISaveGameManager>().Cast<JSONSaveGameManager>(); }
  static ConsumablesInfo& Wallet() { return *Get<SaveGame>()->Consumables; }
};

TEST_F(SaveFileTest, ADamagedFileIsKeptAsideAndChangesNothing) {
  Wallet().SetGold(777);
  Manager()->Save();
  const std::string whole = ReadFile(Path());
  std::string flipped = whole;
  flipped[0] = flipped[0] == 'A' ? 'B' : 'A';

  for (const std::string& text :
       {std::string(), whole.substr(0, 100), flipped, EncryptStorageText(R"({"_consumables": [1]})")}) {
    const int failures = CountLogged("Failed to load savegame: ");
    WriteFileAtomically(Path(), text);
    Manager()->Load();
    EXPECT_EQ(CountLogged("Failed to load savegame: "), failures + 1);
    EXPECT_EQ(Wallet().Gold(), 777);
    Manager()->Save();
    EXPECT_EQ(ReadFile(Path().string() + ".unreadable"), text);
    DeleteFile(Path().string() + ".unreadable");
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
  const auto processor = Container::Root()->Create<QuestConsumableProcessor>(QuestConsumableProcessor::ChangeAction(
      Manager(), [&](const std::string&, int delta) { deltas.push_back(delta); }));
  Wallet().SetGold(250);
  Manager()->Load();
  Wallet().SetGold(90);
  EXPECT_EQ(deltas, (std::vector{150, -10}));
}

TEST_F(SaveFileTest, AResetLeavesADefaultSaveAndNoRunToResume) {
  const int startingGold = Wallet().Gold();
  Wallet().SetGold(startingGold + 500);
  Manager()->Save();
  WriteFileAtomically(PlayerProgressManager::FilePath(), "a run that was left");

  Get<IGameProgressResetter>()->ResetGameProgress();
  EXPECT_FALSE(PlayerProgressManager::IsUncompletedSessionExists());
  // The game starts again from the launch scene after a reset, so the file is what counts.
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

/// A quest manager without quests, which the tests below ask what it was told.
class QuestsProbe : public Object, public virtual IQuestsManager {
 public:
  Event<const std::string&>& OnQuestRewardTaken() override { return _rewardTaken; }
  void CheckQuestsInGame(const QuestTriggers&) override {}
  void SetQuestTriggersHandler(Ref<QuestTriggersHandler>) override {}

 private:
  Event<const std::string&> _rewardTaken;
};

/// Notes the replayed kills, then fails.
class FaultyQuests : public QuestsProbe {
 public:
  void CheckQuests(const QuestTriggers& triggers) override {
    if (!triggers.contains("Kill")) return;
    Kills.push_back(triggers.at("Kill") + triggers.at("EnemyType"));
    throw std::runtime_error("faulty quests");
  }

  std::vector<std::string> Kills;
};

/// Notes each check that it is asked to make.
class NotingQuests : public QuestsProbe {
 public:
  void CheckQuests(const QuestTriggers& triggers) override { Checks.push_back(triggers); }

  /// "key=value" for each checked trigger whose key begins with one of the prefixes, in order.
  std::vector<std::string> Checked(std::initializer_list<std::string_view> prefixes) const {
    std::vector<std::string> checked;
    for (const QuestTriggers& triggers : Checks) {
      for (const auto& [key, value] : triggers) {
        if (std::ranges::any_of(prefixes, [&](std::string_view prefix) { return key.starts_with(prefix); }))
          checked.push_back(key + "=" + value);
      }
    }
    return checked;
  }

  std::vector<QuestTriggers> Checks;
};

class QuestTriggersTest : public GameTest {
 protected:
  /// Boots, and makes a trigger handler of its own, whose one quest manager is `Quests`.
  template <class Quests>
  Ref<Quests> HandlerWith() {
    BootToRootScene();
    _container = New<Container>(Get<Container>());
    _container->Bind<QuestTriggersHandler>();
    _container->Bind<Quests>().template As<IQuestsManager>();
    handler = _container->Resolve<QuestTriggersHandler>();
    return _container->Resolve<Quests>();
  }

  Ref<QuestTriggersHandler> handler;

 private:
  Shared<Container> _container;
};

TEST_F(QuestTriggersTest, ARunsTriggersAreReplayedPastAFailingQuestManager) {
  ExpectError("faulty quests");
  const Ref<FaultyQuests> quests = HandlerWith<FaultyQuests>();
  handler->CreateGameCache();
  for (const char* monster : {"Rat", "Bat"}) handler->CheckTriggerWith({{"EnemyType", "!"}}, "Kill", monster);
  EXPECT_TRUE(quests->Kills.empty());
  handler->ExecuteGameCacheAndRelease();
  EXPECT_EQ(quests->Kills, (std::vector<std::string>{"Rat!", "Bat!"}));
  EXPECT_FALSE(handler->GameCache());
}

TEST_F(QuestTriggersTest, EachChangeOfAFollowedCounterIsEarnedOrSpent) {
  const Ref<NotingQuests> quests = HandlerWith<NotingQuests>();
  ConsumablesInfo& wallet = *Get<SaveGame>()->Consumables;
  wallet.SetGold(100);
  wallet.SetGems(10.5f);
  quests->Checks.clear();

  wallet.AddConsumable(ConsumableNames::Gold, 150);
  wallet.SetGems(7.9f);
  wallet.SetBoosterAttack(4);
  wallet.SetGold(-5);
  wallet.SetGold(-5);
  // Gems count whole; an attempt to go below nothing still reports, as a spending of 0.
  EXPECT_EQ(quests->Checked({"Earn", "Spend"}),
            (std::vector<std::string>{"EarnGold=150", "SpendGems=3", "SpendGold=250", "SpendGold=0"}));
}

TEST_F(QuestTriggersTest, PuttingOnAnItemCountsTheWornItemsAtEachRarityOrBetter) {
  const Ref<NotingQuests> quests = HandlerWith<NotingQuests>();
  const Ref<InventoryManager> items = Get<InventoryManager>();
  ItemList& worn = Get<SaveGame>()->Inventory->WornItems;
  worn = {items->CreateSerializableItem("flint_pistol", 4), items->CreateSerializableItem("warden_mail", 3),
          items->CreateSerializableItem("warden_helm", 3)};
  quests->Checks.clear();
  items->PutOnItem(items->CreateSerializableItem("pocket_owl", 1));
  ASSERT_EQ(worn.size(), 4);

  std::multiset<std::pair<int, int>> checked;
  for (const QuestTriggers& triggers : quests->Checks) {
    const std::string* rarity = triggers.Find("EquippedItemRarity");
    if (rarity) checked.emplace(std::stoi(*rarity), std::stoi(triggers.at("EquippedItemCount")));
  }
  // Rarities 4, 3, 3 and 1: one item of 4, three of 3 or better, four of 1 or better; the lower values again with
  // each step down.
  EXPECT_EQ(checked.size(), 25);
  EXPECT_EQ(checked.count({4, 1}), 1);
  EXPECT_EQ(checked.count({4, 2}), 0);
  EXPECT_EQ(checked.count({3, 3}), 1);
  EXPECT_EQ(checked.count({3, 1}), 2);
  EXPECT_EQ(checked.count({0, 4}), 1);
  EXPECT_EQ(checked.count({0, 1}), 3);
}

}  // namespace

}  // namespace torvane
