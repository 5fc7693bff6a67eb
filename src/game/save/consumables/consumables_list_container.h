#pragma once

#include "engine/assets/asset.h"
#include "game/save/consumables/consumables_info.h"

namespace torvane {

/// A list of prices. The one bound as "QuestResetCost" prices each reroll of a daily quest.
class ConsumablesListContainer : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::vector<Shared<ConsumablesInfo>> Consumables;
};

}  // namespace torvane
