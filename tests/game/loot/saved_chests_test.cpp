#include "engine/assets/content.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/local_data_base.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/loot/chests/chests_in_chapters_config.h"
#include "game/loot/chests/lootbox_helper.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class SavedChestsTest : public GameTest {};

std::vector<std::string> Keys(const ItemList& items) {
  std::vector<std::string> keys;
  for (const auto& item : items) keys.push_back(item->Key);
  return keys;
}

// An old save may still list chests that were dropped and never opened: the menu opens them all, and the save is
// written once, with every chest off the list and all that they gave, so that a game killed on the way loses no part
// of a chest and opens none twice.
TEST_F(SavedChestsTest, TheMenuOpensAnOldSavesChestsAndStoresThemInOneWrite) {
  static constexpr size_t kChests = 3;
  BootToMenu();
  const size_t bag = Get<SaveGame>()->Inventory->PickedItems.size();
  for (size_t chest = 0; chest < kChests; ++chest)
    Get<SaveGame>()->DroppedChestsNames.push_back({"WoodenChest", LootBoxSource::Boss});
  Get<ISaveGameManager>()->Save();
  Restart();

  BootToRootScene();
  // The writes from the first that takes a chest off, until the game closes.
  const auto writes = std::make_shared<std::vector<Shared<SerializableSaveGame>>>();
  const auto listening = std::make_shared<bool>(true);
  Get<ISaveGameManager>()->OnSaved().Subscribe(kNoOwner, [writes, listening] {
    if (!*listening) return;
    if (!writes->empty() || StoredSave()->DroppedChestsNames.size() < kChests) writes->push_back(StoredSave());
  });
  BootToUiScene();
  player.WaitScreen(ScreensNames::Menu);
  player.WaitScreen(ScreensNames::ChestScreen);

  const Ref<SaveGame> live = Get<SaveGame>();
  ASSERT_TRUE(live->DroppedChestsNames.empty());
  ASSERT_EQ(live->Inventory->PickedItems.size(), bag + kChests) << "each chest gives an item";
  *listening = false;
  ASSERT_EQ(writes->size(), 1u) << "the chests were stored item by item";
  const Shared<SerializableSaveGame>& stored = writes->front();
  EXPECT_TRUE(stored->DroppedChestsNames.empty());
  EXPECT_EQ(Keys(stored->Inventory.PickedItems), Keys(live->Inventory->PickedItems));
  EXPECT_EQ(stored->Consumables->Gold(), live->Consumables->Gold());
}

// The newest chest is opened first. Where it cannot be opened, it leaves the list and the pass stops there, with
// nothing opened, so that the older chests wait for the next pass rather than go with it.
TEST_F(SavedChestsTest, ANewestChestThatCannotBeOpenedEndsThePassAndTheOlderOnesOpenOnTheNext) {
  BootToMenu();
  SaveGame& save = *Get<SaveGame>();
  const size_t bag = save.Inventory->PickedItems.size();
  for (const char* key : {"WoodenChest", "WoodenChest", "zz_no_such_chest"})
    save.DroppedChestsNames.push_back({key, LootBoxSource::Boss});

  const Ref<LootboxHelper> helper = Get<LootboxHelper>();
  EXPECT_TRUE(helper->TryToDropSavedLootboxes(false).empty());
  EXPECT_EQ(save.DroppedChestsNames.size(), 2u);
  EXPECT_EQ(save.Inventory->PickedItems.size(), bag);

  const LootboxHelper::OpenedChests opened = helper->TryToDropSavedLootboxes(false);
  ASSERT_EQ(opened.size(), 2u);
  for (const Shared<LootFromLootbox>& chest : opened) EXPECT_EQ(chest->SourceChestKey, "WoodenChest");
  EXPECT_TRUE(save.DroppedChestsNames.empty());
  EXPECT_EQ(save.Inventory->PickedItems.size(), bag + 2);
}

// A chest kept in an old save gives what its sheet gives, but nothing mightier than the chapter that the player has
// reached.
TEST_F(SavedChestsTest, ASavedChestsItemAboveTheChaptersForceComesDownToIt) {
  Content::AddFile("sheets/lootboxes/0_chests/zz_test.csv",
                   "Chest,Loot,Min,Max,Weight,Chance,Active\n"
                   "zz_relic\n"
                   ",flint_pistol{Rarity=5}{Level=70},1,1,,1\n");
  BootToMenu();
  SaveGame& save = *Get<SaveGame>();
  const float levelForce =
      Get<ChestsInChaptersConfig>()->GetLevelForceInChapter(Helpers::GetStageIndex(Get<LocalDataBase>()));
  ASSERT_GT(Get<InventoryManager>()->CreateSerializableItem("flint_pistol", 4, 70)->EquipForce, levelForce);

  save.DroppedChestsNames.push_back({"zz_relic", LootBoxSource::Boss});
  const LootboxHelper::OpenedChests opened = Get<LootboxHelper>()->TryToDropSavedLootboxes(false);
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_EQ(opened.front()->DroppedLoot.size(), 1u);
  EXPECT_EQ(opened.front()->DroppedLoot.front()->EquipForce, levelForce);
  EXPECT_EQ(save.Inventory->PickedItems.back()->EquipForce, levelForce) << "the bag holds the chest's own item";
}

using RoomChestsTest = EngineTest;

// Each chest of a room takes its share of the draw, in the order of the sheet; what the shares leave gives nothing.
TEST_F(RoomChestsTest, EachChestTakesItsShareAndTheRestDropsNothing) {
  OrderedMap<std::string, float> shares;
  shares.try_emplace("A", 0.5f);
  shares.try_emplace("B", 0.3f);
  constexpr int kDraws = 10'000;
  OrderedMap<std::string, int> drawn;
  for (int i = 0; i < kDraws; ++i) ++drawn[LootboxHelper::GetRandomChestConfig(shares)];
  EXPECT_NEAR(drawn["A"], 0.5 * kDraws, 250);
  EXPECT_NEAR(drawn["B"], 0.3 * kDraws, 250);
  EXPECT_NEAR(drawn[""], 0.2 * kDraws, 250);
}

// The draw takes both ends, 1 as well as 0: a room's sure chest drops at every draw, and shares that fill the range
// leave none to nothing.
TEST_F(RoomChestsTest, SharesThatFillTheRangeDropAChestAtEveryDraw) {
  constexpr int kDraws = 200;
  CashedRandomGenerator::Init(kDraws, 1);  // About half of the draws are 1, the others 0.
  OrderedMap<std::string, float> sure;
  sure.try_emplace("BossChest", 1.0f);
  OrderedMap<std::string, float> halves;
  halves.try_emplace("A", 0.5f);
  halves.try_emplace("B", 0.5f);
  for (int i = 0; i < kDraws; ++i) {
    EXPECT_EQ(LootboxHelper::GetRandomChestConfig(sure), "BossChest");
    EXPECT_NE(LootboxHelper::GetRandomChestConfig(halves), "");
  }
}

}  // namespace
}  // namespace torvane
