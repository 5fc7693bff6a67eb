#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

class ConsumablesInfo;

/// The price of an action in a run, such as a revive or a reroll.
class ActionsCostConfig : public Asset {
 public:
  ActionsCostConfig();
  void Describe(Archive& archive) override;

  Shared<ConsumablesInfo> SoftPrice;
  Shared<ConsumablesInfo> HardPrice;
};

}  // namespace torvane
