#pragma once

#include "engine/inject/inject.h"
#include "game/inventory/items/serializable_item.h"
#include "game/loot/chests/loot_box_source.h"
#include "game/save/consumables/consumables_info.h"

namespace torvane {

class ChestConfig;
class DirectionalLootboxConfig;
class IAnalytics;
class InventoryManager;
class LocalDataBase;
class LootboxConfig;
class LootValueCalculatorService;
class SaveGame;

using LootItems = std::vector<Shared<IItem>>;

/// What an opened chest gave, and how to present it.
class LootFromLootbox : public Object {
 public:
  /// Empty when nothing was opened.
  std::string SourceChestKey;
  std::string SoundKey;
  std::string UsedKeyToOpen;
  std::string ModelChestKey;
  /// The title's term, in the group "lootboxes".
  std::string Localization;
  /// Whether the chest screen is skipped.
  bool HiddenOpen = false;
  LootItems DroppedLoot;
  Shared<ConsumablesInfo> DroppedConsumablesInfo = New<ConsumablesInfo>();
};

/// Opens chests: resolves one, turns its keys into items and consumables, and grants them.
class LootBoxService : public Object {
 public:
  /// Grants the loot to the current run (`inGame`), or to the wallet and the bag.
  Shared<LootFromLootbox> OpenLootbox(const std::string& lootboxKey, bool inGame, LootBoxSource lootBoxSource);
  void ApplyLoot(const LootItems& items, Ref<ConsumablesInfo> consumablesInfo, bool inGame);
  void ApplySingleItem(Shared<IItem> item);

  /// Makes a new item, or a consumable entry, from a loot key such as `Sword{Rarity=2}{Level=5}`; empty for a key that
  /// names neither.
  Shared<IItem> TryParseItem(const std::string& keyWithParams) const;

  /// A fresh draw that grants nothing. An item is listed once, whatever its count.
  LootItems GetLootFromLootbox(const std::string& key) { return GetLootFromLootboxes({key}); }
  LootItems GetLootFromLootboxes(const std::vector<std::string>& keys);
  void AddLootFromLootbox(const std::string& lootboxKey, LootItems& items);

  /// What the chest's own active rows can give.
  LootItems GetAllItemsFromRootLevel(const std::string& lootboxKey);
  /// Throws when there is none.
  Shared<IItem> GetFirstItemFromRootLevel(const std::string& lootboxKey);
  /// Empty for a chest without a presentation.
  Ref<ChestConfig> GetChestConfigByKey(std::string_view key) const;

  Event<const std::string&, LootBoxSource> LootboxOpened;
  /// Raised for each consumable of a chest, before the amount is added.
  Event<const std::string&> OnAddConsumable;
  Event<const LootItems&, Ref<ConsumablesInfo>> OnLootAddedInGame;

 private:
  void Collect(const std::string& key, int count, LootFromLootbox& loot);

  Inject<LootboxConfig> _lootboxConfig;
  Inject<LocalDataBase> _localDataBase;
  Inject<InventoryManager> _inventoryManager;
  Inject<IAnalytics> _analytics;
  Inject<SaveGame> _saveGame;
  Inject<DirectionalLootboxConfig> _directionalLootboxConfig{"DirectionalLootboxConfig"};
  Inject<LootValueCalculatorService> _lootValueCalculator;
};

}  // namespace torvane
