/*
 * Describes an armour entry to the archive as the base entry's fields followed by its clothes
 * names.
 */
#include "game/inventory/items/item_kinds.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(WeaponItem);
TORVANE_TYPE(SpellGunItem);
TORVANE_TYPE(ArmorItem);
TORVANE_TYPE(PetItem);

void ArmorItem::Describe(Archive& archive) {
  ItemCharacteristicsContainerElement::Describe(archive);
  archive.Field("_clothesNames", ClothesNames);
}

}  // namespace torvane
