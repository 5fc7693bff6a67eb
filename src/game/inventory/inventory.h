#pragma once

#include "game/inventory/items/serializable_item.h"
#include "game/inventory/skins/serializable_character_skin.h"

namespace torvane {

/// The inventory as the save file holds it.
struct SerializableInventory {
  void Describe(Archive& archive);

  std::vector<std::string> EverPickedItems;
  ItemList PickedItems;
  ItemList WornItems;
  std::vector<Shared<SerializableCharacterSkin>> CharacterSkins;
  int InventoryLimits = 50;
  Shared<SerializableCharacterSkin> SelectedCharacterSkin;
};

/// What the player owns: the bag, the worn items and the skins. `InventoryManager` makes the changes.
class Inventory : public Object {
 public:
  void Describe(Archive& archive) override;
  /// A copy with records of its own and no listeners.
  Shared<Inventory> Clone() const;
  /// Both directions share the item records.
  SerializableInventory ToSerializable() const;
  void Apply(const SerializableInventory& stored);

  /// The worn items, then the bag.
  ItemList AllItems() const;
  /// Removes an item from the bag; any other item is left alone.
  void RemoveItem(Shared<SerializableItem> item);

  int EverPickedItemsCount() const { return static_cast<int>(EverPickedItems.size()); }
  void AddItemAsEverPicked(Ref<SerializableItem> item);
  bool WasItemEverPicked(std::string_view itemKey) const;

  int InventoryLimits() const { return _inventoryLimits; }
  void SetInventoryLimits(int limit);

  /// Empty when no skin is selected.
  std::string SelectedCharacterSkinKey() const { return SelectedCharacterSkin ? SelectedCharacterSkin->Key : ""; }
  bool UseCharacterSkin() const { return SelectedCharacterSkin && SelectedCharacterSkin->UseCharacterSkin(); }

  std::vector<std::string> EverPickedItems;
  /// The bag.
  ItemList PickedItems;
  /// At most one of each type.
  ItemList WornItems;
  std::vector<Shared<SerializableCharacterSkin>> CharacterSkins;
  Shared<SerializableCharacterSkin> SelectedCharacterSkin;
  /// The item that loot expressions read when they price a dismantling.
  Shared<SerializableItem> DisassemblingItemCandidate;

  Event<Shared<SerializableItem>> OnRemoveItem;
  Event<> OnChangedInventoryLismits;

 private:
  int _inventoryLimits = 500;
};

}  // namespace torvane
