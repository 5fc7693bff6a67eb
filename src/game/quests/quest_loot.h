#pragma once

#include "game/save/consumables/consumables_info.h"

namespace torvane {

struct StringFloatPair {
  void Describe(Archive& archive);

  std::string Key;
  float Value = 0;
};

/// Factors by key.
struct StringFloatPairArray {
  void Describe(Archive& archive);
  /// The first pair's value, or 0.
  float operator[](std::string_view key) const;

  std::vector<StringFloatPair> StringFloatPairs;
};

/// The reward of a quest or of a battle-pass level.
class QuestLoot : public Object {
 public:
  void Describe(Archive& archive) override;
  Shared<QuestLoot> Clone() const;

  /// Whether a list of rewards shows the two as one entry.
  bool IsSimilar(const QuestLoot& other) const;
  /// Adds the other's consumables, chests and hours.
  void Add(const QuestLoot& other);

  Shared<ConsumablesInfo> Consumables = New<ConsumablesInfo>();
  /// For each consumable, the multiple of the stage's currency drop force that comes on top.
  StringFloatPairArray Multipliers;
  std::vector<std::string> Chests;
  /// A loot key.
  std::string Item;
  /// In hours.
  int NoAdsTime = 0;
  bool Empty = false;
};

/// One step of the daily quests' medal track.
struct QuestChest {
  void Describe(Archive& archive);

  std::string ChestName;
  int RequiredMedals = 0;
};

}  // namespace torvane
