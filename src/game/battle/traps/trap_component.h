#pragma once

#include "game/battle/traps/trap_data.h"
#include "game/battle/traps/trapped_entity_data.h"
#include "game/core/ecs/entity.h"

namespace torvane {

/// Makes its entity a trap.
class TrapComponent : public BaseComponent {
 public:
  torvane::TrappedEntityData TrappedEntityData;
  std::string TrapTypeName;
  Shared<BaseTrapData> TrapData;
  /// Scales the push of a current.
  float Multiplier = 1;
};

}  // namespace torvane
