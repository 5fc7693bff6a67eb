/*
 * Stores, copies and searches chests and their loot rows.
 */
#include "game/loot/chests/loot_chest.h"

#include "engine/serial/archive.h"
#include "game/loot/calculator/loot_constants.h"

namespace torvane {

TORVANE_TYPE(LootRow);
TORVANE_TYPE(LootChest);

void LootRow::Describe(Archive& archive) {
  // The stored name is given apart from the member's, so renaming ID leaves the stored data
  // readable.
  archive.Field("_id", ID);
  TORVANE_FIELDS(archive, chance, isActive, maxCount, minCount, weight);
}

// Matches the name anywhere within the expression.
bool LootRow::IsCheckViewSharpList() const { return isActive.find(LootConstants::ViewSharpList) != isActive.npos; }

void LootChest::Describe(Archive& archive) { TORVANE_FIELDS(archive, _id, _lootRows); }

Shared<LootChest> LootChest::Clone() const {
  Shared<LootChest> copy = New<LootChest>(_id);
  // Copying the list alone would share the rows, and a change to the copy would then alter this
  // chest.
  for (const Shared<LootRow>& row : _lootRows) copy->AddData(row->Clone());
  return copy;
}

Ref<LootRow> LootChest::GetById(std::string_view itemId) const {
  const auto found =
      std::ranges::find_if(_lootRows, [itemId](const Shared<LootRow>& row) { return row->ID == itemId; });
  return found == _lootRows.end() ? nullptr : *found;
}

}  // namespace torvane
