#include "game/loot/chests/loot_box_service.h"

#include "engine/assets/content.h"
#include "game/analytics/analytics.h"
#include "game/analytics/event_constants.h"
#include "game/data/local_data_base.h"
#include "game/inventory/inventory.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"
#include "support/game/game_test.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

class LootBoxServiceTest : public GameTest {
 protected:
  static constexpr const char* kArmoury[] = {"flint_pistol",    "heron_crossbow", "thorn_scattergun",  "wasp_repeater",
                                             "longwatch_rifle", "cinder_musket",  "drake_blunderbuss", "rose_mortar",
                                             "rime_rifle",      "iron_cleaver",   "gale_sabre"};

  void SetUp() override {
    AddChests();
    BootToMenu();
  }

  static void AddChests() {
    // A consumable whose key carries a group, as a key built for a reward screen does, and two copies of an item; and
    // gold with eleven weapons, each for sure, more keys than a chest's analytics event names.
    std::string chests =
        "Chest,Loot,Min,Max,Weight,Chance,Active\n"
        "zz_purse\n"
        ",Gold{Count=7},3,3,,1\n"
        ",flint_pistol{Rarity=3}{Level=4},2,2,,1\n"
        "zz_armoury\n"
        ",Gold,5,5,,1\n";
    for (const char* weapon : kArmoury) chests += fmt::format(",{},1,1,,1\n", weapon);
    Content::AddFile("sheets/lootboxes/0_chests/zz_test.csv", chests);
  }
};

/// Boots, then starts analytics with the player's consent, so that the game's metrics journal takes every event.
class LootBoxAnalyticsTest : public LootBoxServiceTest {
 protected:
  void SetUp() override {
    AddChests();
    BootToUiScene();
    Await(Get<IAnalytics>()->InitializeAsync(true));
  }

  /// The parameters of each analytics event of that name.
  static std::vector<Json> Events(const std::string& name) {
    std::vector<Json> found;
    for (const Json& line : ServicesTest::Journal("metrics")) {
      if (line["type"] == "event" && line["name"] == name) found.push_back(line["parameters"]);
    }
    return found;
  }
};

TEST_F(LootBoxServiceTest, AChestGrantsItsConsumablesUnderTheirNamesAndEachCopyOfAnItem) {
  const auto added = std::make_shared<std::vector<std::string>>();
  const auto opened = std::make_shared<std::vector<std::string>>();
  Get<LootBoxService>()->OnAddConsumable.Subscribe(kNoOwner,
                                                   [added](const std::string& key) { added->push_back(key); });
  Get<LootBoxService>()->LootboxOpened.Subscribe(
      kNoOwner, [opened](const std::string& key, LootBoxSource) { opened->push_back(key); });
  SaveGame& save = *Get<SaveGame>();
  const int gold = save.Consumables->Gold();
  const size_t bag = save.Inventory->PickedItems.size();

  const Shared<LootFromLootbox> loot = Get<LootBoxService>()->OpenLootbox("zz_purse", false, LootBoxSource::Present);
  EXPECT_EQ(loot->SourceChestKey, "zz_purse");
  EXPECT_EQ(loot->DroppedConsumablesInfo->Gold(), 3) << "the count is the row's, not the key's group";
  EXPECT_EQ(save.Consumables->Gold(), gold + 3);
  EXPECT_EQ(*added, std::vector<std::string>{"Gold"});
  EXPECT_EQ(*opened, std::vector<std::string>{"zz_purse"});
  ASSERT_EQ(loot->DroppedLoot.size(), 2);
  EXPECT_NE(loot->DroppedLoot[0], loot->DroppedLoot[1]);
  for (const Shared<IItem>& item : loot->DroppedLoot) {
    EXPECT_EQ(item->Key, "flint_pistol");
    EXPECT_EQ(item->Rarity, 2);
    EXPECT_EQ(item->Level, 4);
  }
  EXPECT_EQ(save.Inventory->PickedItems.size(), bag + 2);

  // A preview grants nothing, and shows the gold with the row's count and the item once.
  const LootItems preview = Get<LootBoxService>()->GetLootFromLootbox("zz_purse");
  ASSERT_EQ(preview.size(), 2);
  EXPECT_EQ(preview[0]->Key, "Gold");
  EXPECT_EQ(preview[0]->Count, 3);
  EXPECT_EQ(save.Consumables->Gold(), gold + 3);

  // A key that the chest sheet lacks opens nothing and tells nobody.
  EXPECT_TRUE(
      Get<LootBoxService>()->OpenLootbox("zz_no_such_chest", false, LootBoxSource::Present)->SourceChestKey.empty());
  EXPECT_EQ(opened->size(), 1);
  EXPECT_EQ(save.Consumables->Gold(), gold + 3);
}

// A chest opened in a run fills the run's pockets; the save gets them only when the finished run is folded into it.
TEST_F(LootBoxServiceTest, AChestOpenedInARunGoesToTheRunAloneAndHasNoLookWithoutItsEntry) {
  const auto added = std::make_shared<int>(0);
  Get<LootBoxService>()->OnLootAddedInGame.Subscribe(
      kNoOwner, [added](const LootItems& items, Ref<ConsumablesInfo>) { *added += Count(items); });
  SaveGame& save = *Get<SaveGame>();
  PlayerProgress& run = *Get<LocalDataBase>()->PlayerProgress;
  const int gold = save.Consumables->Gold();
  const int runGold = run.Consumables->Gold();
  const size_t bag = save.Inventory->PickedItems.size();
  const size_t looted = run.LootedInventoryItems.size();

  const Shared<LootFromLootbox> loot = Get<LootBoxService>()->OpenLootbox("zz_purse", true, LootBoxSource::Present);
  EXPECT_EQ(*added, 2) << "The run is told once, of both items";
  EXPECT_EQ(run.Consumables->Gold(), runGold + 3);
  EXPECT_EQ(run.LootedInventoryItems.size(), looted + 2);
  EXPECT_EQ(save.Consumables->Gold(), gold);
  EXPECT_EQ(save.Inventory->PickedItems.size(), bag);

  EXPECT_EQ(CountLogged("Отсутствуют настройки выдачи сундука. id: zz_purse"), 1);
  EXPECT_EQ(std::tuple(loot->ModelChestKey, loot->Localization, loot->SoundKey, loot->HiddenOpen),
            std::tuple("", "", "", false));
}

// The dashboards join the items got to the chest that gave them by the chest's id.
TEST_F(LootBoxAnalyticsTest, AnOpenedChestNamesTenOfItsKeysToTheAnalyticsAndEachItemThatItGaveCarriesItsId) {
  for (int i = 0; i < 2; ++i) Get<LootBoxService>()->OpenLootbox("zz_armoury", false, LootBoxSource::Present);

  const std::vector<Json> opened = Events(EventConstants::CHEST_OPEN);
  ASSERT_THAT(opened, testing::SizeIs(2));
  const int id = opened[0][EventConstants::CHEST_OPEN_ID].AsInt();
  EXPECT_EQ(opened[1][EventConstants::CHEST_OPEN_ID], id + 1);
  EXPECT_EQ(opened[0][EventConstants::CHEST_KEY], "zz_armoury");
  EXPECT_EQ(opened[0][EventConstants::SOURCE], "Present");
  EXPECT_EQ(opened[0][EventConstants::GOLD], 5);
  EXPECT_EQ(opened[0]["ITEM_KEY_10"], "rime_rifle") << "the tenth key, the gold being the first";
  EXPECT_FALSE(opened[0].Contains("ITEM_KEY_11")) << "the services cap an event's parameters";

  const std::vector<Json> got = Events(EventConstants::ITEM_GET);
  ASSERT_THAT(got, testing::SizeIs(2 * std::size(kArmoury)));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i][EventConstants::SOURCE], "CHEST") << i;
    EXPECT_EQ(got[i][EventConstants::SOURCE_ID], i < std::size(kArmoury) ? id : id + 1) << i;
  }
  EXPECT_EQ(Events(EventConstants::INVENTORY_ITEMS_CHANGED).back()[EventConstants::INVENTORY_ITEMS_COUNT],
            Count(Get<SaveGame>()->Inventory->PickedItems));
}

}  // namespace
}  // namespace torvane
