#pragma once

#include "engine/base/ordered_map.h"
#include "game/loot/chests/loot_chest.h"

namespace torvane {

/// Loot keys with their counts, in the order in which they were granted.
using LootCounts = OrderedMap<std::string, int>;
using LootEntry = std::pair<std::string, int>;

/// The first entry of a node that has loot, and the chests on the way to it.
struct LootAtIndex {
  LootEntry Entry;
  std::vector<std::string> Chests;
};

/// One chest of a resolution, with what it gave and the chests that it opened.
class LootTreeLeaf : public Object {
 public:
  LootTreeLeaf(std::string boxName, Ref<LootTreeLeaf> parent)
      : BoxName(std::move(boxName)), Parent(std::move(parent)) {}

  /// The `index`-th node that has loot, depth first, with the path to it from this node; empty when there are fewer.
  std::optional<LootAtIndex> TryGetLootByIndex(int index) const;

  std::string BoxName;
  LootCounts Loot;
  /// One node for each nested chest row, holding one subtree for each opening.
  std::vector<Shared<LootTreeLeaf>> Children;
  /// The granted rows, without those of nested chests.
  torvane::LootRows LootRows;
  /// The enclosing chest's node; row nodes are skipped.
  Ref<LootTreeLeaf> Parent;
  /// Whether the row that led here tests the sharper's shown cards.
  bool IsCheckViewSharpList = false;

 private:
  const LootCounts* GetLoot(int& nodesToSkip, std::vector<std::string>& chests) const;
};

/// One line of a chest's preview.
struct LootWithProbability {
  std::string ID;
  int Count = 0;
  /// In percent.
  float Probability = 0;
};

/// A parametrised key or call, `name{key=value}...`, taken apart.
struct CalculatorFunctionResult {
  std::string FunctionName;
  /// "Rarity" (0 to 4), "Level" and "Count".
  OrderedMap<std::string, int> IntParams;
  OrderedMap<std::string, std::string> StringParams;
};

}  // namespace torvane
