#pragma once

#include "engine/inject/inject.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {

class EquipForceConfig;
class Inventory;
class ItemCharacteristicsContainer;
class ItemCharacteristicsContainerElement;
class ItemsSecondParamsConfig;
class SaveGame;

/// The bag's count beside its limit; it tests true when the bag is full. Worn items take no room.
struct BagFill {
  int Count = 0;
  int Max = 0;

  explicit operator bool() const { return Count >= Max; }
};

/// Makes, picks, wears and finds the player's items. It works on the save's inventory and keeps no list of its own.
/// An item's type, here, is always the one that the item table gives its key.
class InventoryManager : public Object {
 public:
  using ItemConfig = Ref<ItemCharacteristicsContainerElement>;

  static constexpr int MaxSecondParamsCount = 3;

  static bool IsEquipSet(std::string_view itemType);
  static bool IsSpellGun(std::string_view itemType);
  static bool IsWeaponBasic(std::string_view itemType);
  static bool IsPet(std::string_view itemType);
  /// Whether an item of this rarity has its added mechanics.
  static bool UsedAddMech(int rarity) { return rarity > 0; }
  static int GetSecondParamsCount(int rarity);

  Ref<Inventory> GetInventory() const;

  /// A new item, with rarity and level brought into range; empty for a key that the table lacks.
  Shared<SerializableItem> CreateSerializableItem(ItemConfig config, int rarity = 0, int level = 1) const;
  Shared<SerializableItem> CreateSerializableItem(std::string_view key, int rarity = 0, int level = 1) const;
  Shared<SerializableItem> CreateSerializableItem(Ref<IItem> item) const;
  Shared<SerializableItem> CreateAndPickItem(ItemConfig config, int rarity = 0, int level = 1);
  Shared<SerializableItem> CreateAndPickItem(std::string_view key, int rarity = 0, int level = 1);
  Shared<SerializableItem> CreateAndPickItem(Ref<IItem> item);

  float CalculateEquipForce(Ref<IItem> item) const;
  /// Rolls the secondary parameters anew.
  void GenerateSecondParams(Ref<SerializableItem> item) const;
  /// Rebuilds the effective parameters of a `SerializableItem`; any other item is left alone.
  void GenerateMultiplyParams(Ref<IItem> item) const;
  /// The force, the secondary and the effective parameters together.
  void RefreshDerivedValues(Ref<SerializableItem> item) const;

  /// Adds an item to the bag, full or not. One that was never given a type, not even the empty one, is worn instead.
  void PickItem(Shared<SerializableItem> item);
  /// Wears an item in place of the worn one of its type.
  void PutOnItem(Shared<SerializableItem> item);
  void TakeOffItem(Shared<SerializableItem> item);
  void LockItem(Shared<SerializableItem> item, bool value);
  void SetItemAsChecked(Shared<SerializableItem> item);
  void SetAllItemsCheckedByType(std::string_view itemType);
  void UpdateInventory() { OnInventoryUpdated.Raise(); }

  /// The worn items, then the bag. After a load, this goes first, since it drops the keys that the table lacks, and
  /// `InitSerializableItems` needs every key in it.
  void ValidateItemsInInventory();
  /// Leaves the strongest item of each type worn, and moves the others to the bag; one whose key the table lacks is
  /// dropped.
  void ValidateWornItems();
  void ValidatePickedItems();
  void InitSerializableItems();

  ItemConfig GetItemConfigByKey(std::string_view key) const;
  /// Throws for a key that the table lacks.
  std::string GetItemType(std::string_view itemId) const;
  bool IsTypeOfItemEquals(std::string_view type, Ref<IItem> item) const;

  Shared<SerializableItem> GetWornItemByType(std::string_view type) const;
  Shared<SerializableItem> GetWornItemByKey(std::string_view key) const;
  Shared<SerializableItem> GetFirstPickedItemByType(std::string_view type) const;
  /// Worn ones first.
  ItemList GetItemsByType(std::string_view type) const;
  ItemList GetPickedItemsByType(std::string_view type) const;
  /// The worn armour of a set; with `usedAddMech`, only the pieces that are rare enough to count.
  ItemList GetWornEquipSet(std::string_view equipSetID, bool usedAddMech) const;
  /// The keys of the worn items outside any set, and the ids of the sets of which two or more pieces are worn.
  std::vector<std::string> GetWornEffectedItems() const;
  float GetWornItemEquipForce(std::string_view type) const;

  ItemConfig GetItemConfigByTypeOfWornItem(std::string_view type) const;
  std::vector<ItemConfig> GetItemsConfigsByType(std::string_view type) const;
  std::vector<ItemConfig> GetItemsConfigsByItems(const ItemList& items) const;
  std::vector<ItemConfig> GetItemsConfigsBySetID(std::string_view setID) const;
  std::vector<ItemConfig> GetItemConfigsOfWornItems() const;

  /// These count the bag only.
  bool InventoryIsEmpty() const;
  BagFill InventoryIsFull() const;
  /// Whether the player might regret giving the item away: its like is worn, or there are enough copies to merge.
  bool IsItemWithWarning(Ref<SerializableItem> item) const;

  Inject<ItemCharacteristicsContainer> ItemCharacteristicsConfig;
  Inject<torvane::ItemsSecondParamsConfig> ItemsSecondParamsConfig;

  Event<Shared<SerializableItem>> OnPrePutOnItem;
  Event<Shared<SerializableItem>> OnPutOnItem;
  /// The new item, and the one that it replaced.
  Event<Shared<SerializableItem>, Shared<SerializableItem>> OnWornItemChanged;
  Event<Shared<SerializableItem>> OnTakeOffItem;
  Event<Shared<SerializableItem>> OnNewItemPicked;
  Event<Shared<SerializableItem>> OnNewItemChecked;
  Event<> OnAnyItemChecked;
  /// The first item of its key, and how many keys have been picked, counting this one.
  Event<Shared<SerializableItem>, int> OnItemUnlocked;
  Event<> OnInventoryUpdated;
  Event<Shared<SerializableItem>> OnLockItem;

 private:
  ItemConfig RequireConfig(std::string_view key) const;
  ItemList OfType(const ItemList& items, std::string_view type) const;
  float RollSecondParam(std::string_view name, int chanceRow) const;

  Inject<SaveGame> _saveGame;
  Inject<EquipForceConfig> _equipForceConfig;
};

}  // namespace torvane
