#include "game/run/launch/actions_cost_config.h"

#include "?Archive ConsumablesInfo"

namespace torvane {

TORVANE_TYPE(ActionsCostConfig);

ActionsCostConfig::ActionsCostConfig() : SoftPrice(New<ConsumablesInfo>()), HardPrice(New<ConsumablesInfo>()) {}

void ActionsCostConfig::Describe(Archive& archive) {
  archive.Field("_softPrice", SoftPrice);
  archive.Field("_hardPrice", HardPrice);
}

}  // namespace torvane
