/*
 * Translates inventory, upgrade and level events into trigger checks on the
 * `QuestTriggersHandler`. A check names one main trigger with its value, and may bring further key
 * and value pairs as context. The worn items are counted afresh after an item is put on or
 * upgraded, while `ItemPickedInGame` and `ForceToProcess` run only when called directly.
 */
#include "game/quests/triggers/quest_processors.h"

#include <map>

#include "game/inventory/inventory_manager.h"
#include "game/inventory/upgrade/upgrade_item_manager.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/save/save_game.h"

namespace torvane {

using std::to_string;

void QuestInventoryProcessor::OnInjected() {
  _inventoryManager->OnNewItemPicked.Subscribe(this, &QuestInventoryProcessor::ItemPicked);
  _inventoryManager->OnPutOnItem.Subscribe(this, &QuestInventoryProcessor::CheckWearItemCount);
  _upgradeItemManager->ItemLevelUpgraded.Subscribe(this, [this](const ItemLevelUpgradeInfo& upgrade) {
    const int level = upgrade.Item->Level;
    _handler->CheckTriggerWith({{QuestStrings::ItemLevel, to_string(level)},
                                {QuestStrings::AddedLevel, to_string(level - upgrade.ItemBeforeUpgrade->Level)}},
                               QuestStrings::ItemUpgrade, upgrade.Item->ItemType);
    // The upgraded item may be a worn one, which changes the counts although nothing was put on.
    CheckWearItemCount();
  });
  using Item = Shared<SerializableItem>;
  // Only the first item, the upgraded one, matters here; the other three are ignored.
  _upgradeItemManager->ItemRarityUpgraded.Subscribe(this, [this](Item upgraded, Item, Item, Item) {
    _handler->CheckTriggerWith({{QuestStrings::ItemRarity, to_string(upgraded->Rarity)}}, QuestStrings::ItemUpgrade,
                               upgraded->ItemType);
    CheckWearItemCount();
  });
}

void QuestInventoryProcessor::ItemPicked(Shared<SerializableItem> item) {
  _handler->CheckTriggerWith({{QuestStrings::ItemRarity, to_string(item->Rarity)}}, QuestStrings::ItemPicked,
                             item->ItemType);
}

void QuestInventoryProcessor::ItemPickedInGame(Shared<SerializableItem> item) {
  _handler->CheckTriggerWith({{QuestStrings::ItemRarityInGame, to_string(item->Rarity)}},
                             QuestStrings::ItemPickedInGame, item->ItemType);
}

void QuestInventoryProcessor::ForceToProcess(const std::vector<Shared<IItem>>& lootedItems) {
  for (const Shared<IItem>& entry : lootedItems) {
    // Entries of another item class give an empty pointer and are skipped.
    if (const auto item = entry.As<SerializableItem>()) ItemPicked(item);
  }
}

void QuestInventoryProcessor::CheckWearItemCount() {
  CountDown(QuestStrings::EquippedItemRarity, &IItem::Rarity);
  CountDown(QuestStrings::EquippedItemLevel, &IItem::Level);
}

// Worn values 3, 3 and 1 are grouped as two of 3 and one of 1, which reports (3, 2) and then (1,
// 3). With nothing worn, nothing is reported.
void QuestInventoryProcessor::CountDown(const std::string& contextKey, int IItem::* field) {
  std::map<int, int, std::greater<>> wornByValue;
  for (const Shared<SerializableItem>& item : _inventoryManager->GetInventory()->WornItems)
    ++wornByValue[(*item).*field];

  // From the highest value down: the items of this value and of those above it reach it, and every value below.
  int wornAtOrAbove = 0;
  for (const auto& [value, worn] : wornByValue) {
    wornAtOrAbove += worn;
    ReportWornAtLeast(contextKey, value, wornAtOrAbove);
  }
}

// For value 1 and count 3 it checks at least 1 with counts 3, 2, 1, then at least 0 with the same
// counts. `CountDown` calls it for each distinct value, so lower pairs can be checked more than
// once.
void QuestInventoryProcessor::ReportWornAtLeast(const std::string& contextKey, int value, int worn) {
  // A condition that gives a plain number is matched by equality, so each lower threshold must be
  // sent as well: "2" would otherwise miss items of rarity 3.
  for (int atLeast = value; atLeast >= 0; --atLeast) {
    for (int count = worn; count >= 1; --count)
      _handler->CheckTriggerWith({{contextKey, to_string(atLeast)}}, QuestStrings::EquippedItemCount, to_string(count));
  }
}

// Reports nothing at the start; the level is first sent when it next changes.
void QuestPlayerLevelProcessor::OnInjected() {
  _saveGame->OnLevelChanged.Subscribe(this, &QuestPlayerLevelProcessor::OnLevelChanged);
}

void QuestPlayerLevelProcessor::OnLevelChanged(int newPlayerLevel) {
  // Sends the level reached, not the levels gained.
  _handler->CheckTrigger(QuestStrings::AccountLevel, to_string(newPlayerLevel));
}

}  // namespace torvane
