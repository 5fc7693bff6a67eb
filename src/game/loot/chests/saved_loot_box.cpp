/*
 * Describes a saved chest to an archive by its key and source.
 */
#include "game/loot/chests/saved_loot_box.h"

#include "engine/serial/archive.h"

namespace torvane {

void SavedLootBox::Describe(Archive& archive) { TORVANE_FIELDS(archive, LootBoxKey, LootBoxSource); }

}  // namespace torvane
