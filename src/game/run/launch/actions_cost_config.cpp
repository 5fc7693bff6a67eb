/*
 * Creates both prices at construction, so neither is null before an archive is read, and describes
 * them under explicit keys that differ from the member names.
 */
#include "game/run/launch/actions_cost_config.h"

#include "engine/serial/archive.h"
#include "game/save/consumables/consumables_info.h"

namespace torvane {

TORVANE_TYPE(ActionsCostConfig);

ActionsCostConfig::ActionsCostConfig() : SoftPrice(New<ConsumablesInfo>()), HardPrice(New<ConsumablesInfo>()) {}

void ActionsCostConfig::Describe(Archive& archive) {
  archive.Field("_softPrice", SoftPrice);
  archive.Field("_hardPrice", HardPrice);
}

}  // namespace torvane
