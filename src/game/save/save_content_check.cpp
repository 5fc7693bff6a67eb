// The rules that the saves of the content keep: the new player's, the debugging one and the sets that the driver
// loads. The game reads their items as it reads a file's.

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "game/core/game_constants.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/inventory/inventory.h"
#include "game/inventory/items/equip_force_config.h"
#include "game/save/save_game.h"

namespace torvane {
namespace {

constexpr char kSaves[] = "config/save";

// Reports at most one fault for an item, because each test rests on the one before: the level
// limit is looked up by rarity, so a rarity out of range has to end the check first.
void CheckItem(ContentCheck& check, const std::string& where, const SerializableItem& item,
               const ItemCharacteristicsContainer& table, const EquipForceConfig& forces) {
  const auto entry = table.GetById(item.Key);
  if (!entry) return check.Report(where, fmt::format("{} names no item: a load drops it", item.Key));
  if (item.Rarity < GameConstants::MinRarityCount || item.Rarity > GameConstants::MaxRarityCount) {
    return check.Report(where, fmt::format("{} has rarity {}: a save counts from 0, common, to 4, legendary (a loot "
                                           "key's Rarity from 1 to 5), and an item of any other has no force",
                                           item.Key, item.Rarity));
  }
  const int limit = forces.GetMaxLevel(item.Rarity);
  // The limit itself is allowed: with a limit of 20, level 20 passes and level 21 is reported.
  if (item.Level < GameConstants::MinLevel || item.Level > limit) {
    check.Report(where, fmt::format("{} has level {}: its rarity's levels run from {} to {}, and past them it has no "
                                    "force",
                                    item.Key, item.Level, GameConstants::MinLevel, limit));
  }
}

/// A load leaves the strongest worn item of each type worn and moves the others to the bag.
void CheckWornTypes(ContentCheck& check, const std::string& where, const ItemList& worn,
                    const ItemCharacteristicsContainer& table) {
  // Maps an item type to the key of the first worn item that has it.
  std::map<std::string, std::string> wearerByType;
  for (const Shared<SerializableItem>& item : worn) {
    const auto entry = item ? table.GetById(item->Key) : nullptr;
    // A null slot or a key that the table lacks has no type to compare, so it takes no part here.
    if (!entry) continue;
    const std::string type = entry->Characteristics->MainParams->StringOr(CharacteristicsNames::ItemType);
    // An existing entry is left as it is, so later items are compared with the first wearer. Three
    // worn items A, B and C of one type give two reports, A with B and A with C.
    const auto [wearer, isFirst] = wearerByType.try_emplace(type, item->Key);
    if (!isFirst) {
      check.Report(where, fmt::format("wears {} and {}, both of the type {}: a load keeps one of them on",
                                      wearer->second, item->Key, wearer->first));
    }
  }
}

void CheckSaves(ContentCheck& check) {
  const auto table = Assets::Load<ItemCharacteristicsContainer>(ItemCharacteristicsContainer::kKey);
  const auto forces = Assets::Load<EquipForceConfig>("config/items/equip_force");
  for (const std::string& key : Content::Keys(kSaves)) {
    // The folder holds other kinds of asset too, such as the quest reset cost, which is a list of
    // consumables. The cast gives null for those and they are skipped.
    const Shared<SaveGame> save = Assets::TryLoad<Object>(key).As<SaveGame>();
    if (!save) continue;
    for (const Shared<SerializableItem>& item : save->Inventory->AllItems()) {
      if (item) CheckItem(check, key, *item, *table, *forces);
    }
    // Runs once for the whole worn list, since a clash of types shows only between items.
    CheckWornTypes(check, key, save->Inventory->WornItems, *table);
  }
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckSaves);

}  // namespace torvane
