#pragma once

#include "game/config/gd_downloadable.h"

namespace torvane {

class ConsumablesInfo;
class SerializableItem;

/// One weighted entry of a loot table.
struct LootProbability {
  /// An item or consumable key.
  std::string Id;
  int Amount = 0;
  int Weight = 0;
};

/// A chance that something drops, and what it then is.
class LootConfig : public Object {
 public:
  void UpdateTotalWeight();
  std::optional<LootProbability> GetLoot() const;
  virtual Shared<SerializableItem> GetFirstLoot() const;

  float DropProbability = 0;
  std::vector<LootProbability> ItemsProbability;
  int TotalWeight = 0;
};

/// A table that stands for a reward of gold, gems or energy when it lists no items.
class ConsumablesLootConfig : public LootConfig {
 public:
  Shared<SerializableItem> GetFirstLoot() const override;

  Shared<ConsumablesInfo> ConsumablesReward;
};

/// The stages' tables of weighted item drops. On the page, a named row begins each table.
class StagesLootConfig : public GDDownloadable {
 public:
  void UpdateData(Action<> callback) override;

  std::vector<Shared<LootConfig>> LootConfigs;
};

}  // namespace torvane
