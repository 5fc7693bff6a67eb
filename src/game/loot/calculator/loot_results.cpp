/*
 * Finds the index-th node with loot by a walk that visits a chest before its children and keeps
 * the names on the way.
 */
#include "game/loot/calculator/loot_results.h"

namespace torvane {

std::optional<LootAtIndex> LootTreeLeaf::TryGetLootByIndex(int index) const {
  LootAtIndex found;
  const LootCounts* loot = GetLoot(index, found.Chests);
  if (!loot) return std::nullopt;
  found.Entry = *loot->begin();
  return found;
}

const LootCounts* LootTreeLeaf::GetLoot(int& nodesToSkip, std::vector<std::string>& chests) const {
  chests.push_back(BoxName);
  if (!Loot.empty() && nodesToSkip-- == 0) return &Loot;
  for (const Shared<LootTreeLeaf>& child : Children) {
    if (const LootCounts* loot = child->GetLoot(nodesToSkip, chests)) return loot;
  }
  // A failed branch leaves the path; on a hit the names stay.
  chests.pop_back();
  return nullptr;
}

}  // namespace torvane
