#include "game/loot/calculator/loot_results.h"

namespace torvane {

bool LootTreeLeaf::TryGetLootByIndex(int index, std::vector<std::string>& chests, LootEntry& result) const {
  const LootCounts* loot = GetLoot(index, chests);
  if (loot) result = *loot->begin();
  return loot != nullptr;
}

const LootCounts* LootTreeLeaf::GetLoot(int& nodesToSkip, std::vector<std::string>& chests) const {
  chests.push_back(BoxName);
  if (!Loot.empty() && nodesToSkip-- == 0) return &Loot;
  for (const Shared<LootTreeLeaf>& child : Children) {
    if (const LootCounts* loot = child->GetLoot(nodesToSkip, chests)) return loot;
  }
  chests.pop_back();
  return nullptr;
}

}  // namespace torvane
