/*
 * Fills in a rectangle's offsets from edge insets, and an item's rarity, level or count from
 * matching loot.
 */
#include "game/core/extensions.h"

#include "engine/ui/rect_transform.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane::Extensions {

void SetRect(const Ref<RectTransform>& transform, float left, float top, float right, float bottom) {
  transform->SetOffsetMin({left, bottom});
  // Right and top are insets, so they turn negative: 10 from the right gives an x of -10.
  transform->SetOffsetMax({-right, -top});
}

bool TrySetItemParametersFromLoot(const Ref<IItem>& item, const std::vector<Shared<IItem>>& loot) {
  bool found = false;
  for (const Shared<IItem>& entry : loot) {
    if (entry->Key != item->Key) continue;
    if (!item->IsConsumable()) {
      item->Rarity = entry->Rarity;
      item->Level = entry->Level;
      return true;
    }
    // This adds to the count that the item already has.
    item->Count += entry->Count;
    found = true;
  }
  return found;
}

}  // namespace torvane::Extensions
