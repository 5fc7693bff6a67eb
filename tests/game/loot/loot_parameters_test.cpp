#include "game/data/local_data_base.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/equip_force_config.h"
#include "game/loot/calculator/loot_value_calculator_service.h"
#include "game/loot/chests/chests_in_chapters_config.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class LootParametersTest : public GameTest {
 protected:
  float Evaluate(const std::string& expression) {
    return Get<LootValueCalculatorService>()->EvaluateExpression(expression, Get<LocalDataBase>());
  }
};

// What the chests read of the player's state, as the menu has it: the new player's worn flint pistol (common, level
// 1), an uncommon helm of level 4 that he puts on, and three items put in his bag.
TEST_F(LootParametersTest, TheChestsReadTheBagTheWornItemsAndTheWalletAsTheyStand) {
  BootToMenu();
  InventoryManager& inventory = *Get<InventoryManager>();
  inventory.CreateAndPickItem("flint_pistol", 2, 5);
  inventory.CreateAndPickItem("flint_pistol", 2, 3);
  inventory.CreateAndPickItem("iron_cleaver", 0, 7);
  inventory.PutOnItem(inventory.CreateAndPickItem("warden_helm", 1, 4));
  const SaveGame& save = *Get<SaveGame>();

  const std::pair<const char*, float> cases[] = {
      // Outside a run there is no hero.
      {"PlayerHPPercent", 100},
      {"PlayerForce", 0},
      {"LevelIndex", 0},
      {"WalletGold", static_cast<float>(save.Consumables->Gold())},
      {"EpicChestOpening", static_cast<float>(save.EpicChestOpening() + 1)},
      // The bag alone, outside a run; keys write rarities from 1, and a level is the least one counted.
      {"ItemCount{Item=flint_pistol}", 2},
      {"ItemCount{Item=flint_pistol}{Level=5}", 1},
      {"ItemCount{Item=flint_pistol}{Rarity=3}", 2},
      {"ItemCount{Item=flint_pistol}{Rarity=1}", 0},
      {"PickedItemsCount{Item=flint_pistol}{Rarity=3}{Level=3}", 1},
      {"PickedItemsCount{Item=flint_pistol}{Rarity=1}{Level=1}", 1},
      {"SlotItemsCount{Slot=WeaponBasic}", 2},
      {"IsInCollection{Item=iron_cleaver}", 1},
      {"IsInCollection{Item=rose_mortar}", 0},
      // The worn ones.
      {"IsItemEquipped{Item=flint_pistol}", 1},
      {"IsItemEquipped{Item=flint_pistol}{Rarity=1}{Level=1}", 1},
      {"IsItemEquipped{Item=flint_pistol}{Rarity=2}", 0},
      {"IsItemEquipped{Item=flint_pistol}{Level=2}", 0},
      {"IsItemEquipped{Item=rose_mortar}", 0},
      {"EquippedItemLevel{Slot=WeaponBasic}", 1},
      {"EquippedItemRarity{Slot=EquipHead}", 1},
      {"EquippedItemLevel{Slot=EquipHead}", 4},
      {"EquippedItemLevel{Slot=Pet}", 0},
      {"InventoryEquipForce{Slot=WeaponBasic}", inventory.GetWornItemEquipForce("WeaponBasic")},
      {"EquipForce{Rarity=3}{Level=5}", Get<EquipForceConfig>()->GetEquipForce(2, 5)},
      {"DropForce{Stage=4}", Get<ChestsInChaptersConfig>()->ChapterInfos.at(4).CurrencyDropForce},
      {"2*ItemCount{Item=flint_pistol}+IsItemEquipped{Item=flint_pistol}", 5},
  };
  for (const auto& [expression, value] : cases) EXPECT_EQ(Evaluate(expression), value) << expression;

  // In a run, what it has looted counts too.
  LocalDataBase& run = *Get<LocalDataBase>();
  run.PlayerProgress->LootedInventoryItems.push_back(inventory.CreateSerializableItem("flint_pistol", 0, 6));
  EXPECT_EQ(Evaluate("ItemCount{Item=flint_pistol}{Level=5}"), 1);
  run.InGame = true;
  EXPECT_EQ(Evaluate("ItemCount{Item=flint_pistol}{Level=5}"), 2);
  run.InGame = false;

  // A call without the group that its function reads fails, as any expression that cannot be read.
  ExpectError("ItemCount needs a group {Item=...}");
  ExpectError("Can't resolve expression ItemCount{Rarity=2}");
  EXPECT_EQ(Evaluate("ItemCount{Rarity=2}"), 0);
}

}  // namespace
}  // namespace torvane
