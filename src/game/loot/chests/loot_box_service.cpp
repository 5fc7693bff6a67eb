/*
 * Draws the loot of a chest, turns the drawn keys into items and consumables, and grants them.
 * OpenLootbox takes the whole path: the calculator picks keys and counts, Collect sorts them into
 * the result through TryParseItem, and ApplyLoot hands them to the run or to the save. The methods
 * that return LootItems use the same calculator and parser but grant nothing. Whether a chest can
 * be opened depends on the loot table; its presentation is looked up apart from that.
 */
#include "game/loot/chests/loot_box_service.h"

#include "engine/base/log.h"
#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"
#include "game/data/local_data_base.h"
#include "game/inventory/inventory_manager.h"
#include "game/loot/calculator/loot_constants.h"
#include "game/loot/calculator/loot_value_calculator_service.h"
#include "game/loot/chests/directional_lootbox_config.h"
#include "game/loot/chests/lootbox_config.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"

namespace torvane {

Shared<LootFromLootbox> LootBoxService::OpenLootbox(const std::string& lootboxKey, bool inGame,
                                                    LootBoxSource lootBoxSource) {
  // A missing presentation only warns: the chest is still drawn and granted, and the presentation
  // fields of the result stay empty.
  const Ref<ChestConfig> presentation = GetChestConfigByKey(lootboxKey);
  if (!presentation)
    LogWarning("OpenLootbox. Отсутствуют настройки выдачи сундука. id: {} . Отсутствует в конфиге LootboxConfig.",
               lootboxKey);
  Shared<LootFromLootbox> loot = New<LootFromLootbox>();
  // The result is never null. An empty SourceChestKey tells the caller that nothing was opened.
  if (!_directionalLootboxConfig->Contains(lootboxKey)) return loot;

  LogInfo("[AutoBalance] Lootbox selection started");
  const LootCounts counts = _lootValueCalculator->GetLoot(_localDataBase, lootboxKey, _directionalLootboxConfig);
  for (const auto& [key, count] : counts) Collect(key, count, *loot);
  _analytics->LogChestOpen(EventsHelper::CreateChestOpenParameters(
      lootboxKey, lootBoxSource, counts.Keys(), loot->DroppedConsumablesInfo, _saveGame->AnalyticsData));
  ApplyLoot(loot->DroppedLoot, loot->DroppedConsumablesInfo, inGame);
  // Raised after the grant, so listeners find the loot already in the run or the save.
  LootboxOpened.Raise(lootboxKey, lootBoxSource);

  loot->SourceChestKey = lootboxKey;
  if (presentation) {
    loot->ModelChestKey = presentation->ModelView;
    loot->Localization = presentation->Localization;
    loot->SoundKey = presentation->Sound;
    loot->UsedKeyToOpen = presentation->UsedKeyToOpen;
    loot->HiddenOpen = presentation->HiddenOpen;
  }
  return loot;
}

// A key that names nothing known is dropped silently. For an item, a count of 3 gives three
// entries and a count of 0 none; a consumable stays one entry with its amount.
void LootBoxService::Collect(const std::string& key, int count, LootFromLootbox& loot) {
  const Shared<IItem> parsed = TryParseItem(key);
  if (!parsed) return;
  if (parsed->IsConsumable()) {
    OnAddConsumable.Raise(parsed->Key);
    // The drawn count is what is added; a Count written in the key itself is not used here.
    loot.DroppedConsumablesInfo->AddConsumable(parsed->Key, count);
    return;
  }
  // Each copy is an item of its own in the bag, made from the first rather than from the key again.
  for (int i = 0; i < count; ++i) {
    loot.DroppedLoot.push_back(i == 0 ? parsed : Shared<IItem>(_inventoryManager->CreateSerializableItem(parsed)));
  }
}

// During a run the loot goes into the run's progress and is announced by OnLootAddedInGame.
// Otherwise it goes straight into the save and the inventory, and each item picked is logged.
void LootBoxService::ApplyLoot(const LootItems& items, Ref<ConsumablesInfo> consumablesInfo, bool inGame) {
  if (inGame) {
    PlayerProgress& run = *_localDataBase->PlayerProgress;
    run.Consumables->Add(*consumablesInfo);
    std::ranges::copy(items, std::back_inserter(run.LootedInventoryItems));
    OnLootAddedInGame.Raise(items, consumablesInfo);
    return;
  }
  _saveGame->Consumables->Add(*consumablesInfo);
  for (const Shared<IItem>& entry : items) {
    const Shared<SerializableItem> item = entry.As<SerializableItem>();
    // An entry of another type cannot be picked up, so it is passed over without a log.
    if (!item) continue;
    _inventoryManager->PickItem(item);
    _analytics->LogItemGet(item, EventConstants::ITEM_GET_SOURCE::CHEST);
  }
}

void LootBoxService::ApplySingleItem(Shared<IItem> item) {
  ApplyLoot({std::move(item)}, New<ConsumablesInfo>(), false);
}

Shared<IItem> LootBoxService::TryParseItem(const std::string& keyWithParams) const {
  // A key that does not parse as a function is taken whole as the name, without parameters, so a
  // plain "Sword" gets rarity 0 and level 1 below.
  const auto [name, numbers, texts] = LootValueCalculatorService::ParseParametrizedFunction(keyWithParams)
                                          .value_or(CalculatorFunctionResult{keyWithParams});
  // Item configs are asked first, so a name that is both an item and a consumable becomes an item.
  if (_inventoryManager->GetItemConfigByKey(name)) {
    return _inventoryManager->CreateSerializableItem(std::string_view(name), numbers.GetOr(LootConstants::Rarity, 0),
                                                     numbers.GetOr(LootConstants::Level, 1));
  }
  if (!ConsumablesInfo::IsStringConsumable(name)) return nullptr;
  // Without a Count in the key the amount is 0; a caller that knows the drawn count must set it.
  return New<SerializableItem>(name, numbers.GetOr(LootConstants::Count, 0));
}

LootItems LootBoxService::GetLootFromLootboxes(const std::vector<std::string>& keys) {
  LootItems items;
  for (const std::string& key : keys) AddLootFromLootbox(key, items);
  return items;
}

// Appends to the list, so several chests can share one. Each call draws anew and does not foretell
// what OpenLootbox will give.
void LootBoxService::AddLootFromLootbox(const std::string& lootboxKey, LootItems& items) {
  for (const auto& [key, count] :
       _lootValueCalculator->GetLoot(_localDataBase, lootboxKey, _directionalLootboxConfig)) {
    const Shared<IItem> item = TryParseItem(key);
    if (!item) continue;
    // Only a consumable carries its count. An item drawn three times is still one entry, unlike in
    // Collect.
    if (item->IsConsumable()) item->Count = count;
    items.push_back(item);
  }
}

LootItems LootBoxService::GetAllItemsFromRootLevel(const std::string& lootboxKey) {
  LootItems items;
  for (const std::string& key :
       _lootValueCalculator->GetAllItemsFromRootLevel(_localDataBase, lootboxKey, _directionalLootboxConfig)) {
    if (Shared<IItem> item = TryParseItem(key)) items.push_back(std::move(item));
  }
  return items;
}

// Callers need a chest with at least one key that parses; unknown keys do not count.
Shared<IItem> LootBoxService::GetFirstItemFromRootLevel(const std::string& lootboxKey) {
  const LootItems items = GetAllItemsFromRootLevel(lootboxKey);
  if (items.empty()) throw std::runtime_error("No items founded in " + lootboxKey + " chest");
  return items.front();
}

Ref<ChestConfig> LootBoxService::GetChestConfigByKey(std::string_view key) const {
  const Ref<ChestConfig>* chest = _lootboxConfig->ChestConfigsDictionary().Find(key);
  return chest ? *chest : nullptr;
}

}  // namespace torvane
