#pragma once

#include <array>

#include "game/run/loot/loot_item_type.h"

namespace torvane {

namespace LootItemTypeExtensions {

/// By rarity. A kind's place here is its ore index.
inline constexpr std::array OreTypes = {LootItemType::OreCommon, LootItemType::OreUncommon, LootItemType::OreRare,
                                        LootItemType::OreEpic, LootItemType::OreLegend};

constexpr bool IsAnyOre(LootItemType type) { return type >= OreTypes.front() && type <= OreTypes.back(); }
constexpr int OreIndex(LootItemType ore) { return static_cast<int>(ore) - static_cast<int>(OreTypes.front()); }

/// How many items one roll may show. Tokens are not rolled.
inline int GetMaxViewDropCount(LootItemType lootItemType) {
  if (lootItemType > OreTypes.back()) throw RangeError("lootItemType");
  return IsAnyOre(lootItemType) ? 1 : 3;
}

}  // namespace LootItemTypeExtensions

}  // namespace torvane
