/*
 * Holds the player's items and passes them to and from storage through a plain
 * `SerializableInventory`. Describing fills that struct from the live fields and, after a read,
 * copies it back. That copy raises no event, not even for a changed limit.
 */
#include "game/inventory/inventory.h"

#include "engine/base/checked.h"
#include "engine/serial/archive.h"
#include "engine/serial/clone.h"

namespace torvane {

TORVANE_TYPE(Inventory);

void SerializableInventory::Describe(Archive& archive) {
  archive.Field("_everPickedItems", EverPickedItems);
  archive.Field("_pickedItems", PickedItems);
  archive.Field("_wornItems", WornItems);
  archive.Field("_characterSkins", CharacterSkins);
  archive.Field("_inventoryLimits", InventoryLimits);
  archive.Field("_selectedCharacterSkin", SelectedCharacterSkin);
}

void Inventory::Describe(Archive& archive) {
  SerializableInventory stored = ToSerializable();
  stored.Describe(archive);
  if (!archive.IsReading()) return;
  Apply(stored);
  if (!archive.Is(Dialect::Content)) return;
  // In content data each listed item also counts as picked before, so picking its key later raises
  // no unlock.
  for (const auto& item : AllItems()) AddItemAsEverPicked(item);
}

Shared<Inventory> Inventory::Clone() const { return CloneObject(*this).Cast<Inventory>(); }

SerializableInventory Inventory::ToSerializable() const {
  // The values follow the declaration order of the struct. The bag and the worn items share a
  // type, so swapping them would still compile.
  return {EverPickedItems, PickedItems, WornItems, CharacterSkins, _inventoryLimits, SelectedCharacterSkin};
}

void Inventory::Apply(const SerializableInventory& stored) {
  EverPickedItems = stored.EverPickedItems;
  PickedItems = stored.PickedItems;
  WornItems = stored.WornItems;
  CharacterSkins = stored.CharacterSkins;
  _inventoryLimits = stored.InventoryLimits;
  SelectedCharacterSkin = stored.SelectedCharacterSkin;
}

ItemList Inventory::AllItems() const {
  ItemList items = WornItems;
  items.insert(items.end(), PickedItems.begin(), PickedItems.end());
  return items;
}

void Inventory::RemoveItem(Shared<SerializableItem> item) {
  // The event is raised only when the bag held the item, so a worn one raises nothing.
  if (RemoveFirst(PickedItems, item)) OnRemoveItem.Raise(item);
}

void Inventory::AddItemAsEverPicked(Ref<SerializableItem> item) {
  if (!WasItemEverPicked(item->Key)) EverPickedItems.push_back(item->Key);
}

bool Inventory::WasItemEverPicked(std::string_view itemKey) const { return Contains(EverPickedItems, itemKey); }

void Inventory::SetInventoryLimits(int limit) {
  _inventoryLimits = limit;
  OnChangedInventoryLismits.Raise();
}

}  // namespace torvane
