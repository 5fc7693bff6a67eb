#include "game/loot/chests/loot_box_service.h"

#include "engine/assets/content.h"
#include "game/data/local_data_base.h"
#include "game/inventory/inventory.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class LootBoxServiceTest : public GameTest {
 protected:
  void SetUp() override {
    // A consumable whose key carries a group, as a key built for a reward screen does, and two copies of an item.
    Content::AddFile("sheets/lootboxes/0_chests/zz_test.csv",
                     "Chest,Loot,Min,Max,Weight,Chance,Active\n"
                     "zz_purse\n"
                     ",Gold{Count=7},3,3,,1\n"
                     ",flint_pistol{Rarity=3}{Level=4},2,2,,1\n");
    BootToMenu();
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

}  // namespace
}  // namespace torvane
