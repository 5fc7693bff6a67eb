#pragma once

#include "game/battle/traps/trapped_entity_data.h"
#include "game/core/ecs/entity.h"

namespace torvane {

/// An obstacle that carries an effect. Plain ones are not entities.
class ObstacleComponent : public BaseComponent {
 public:
  std::string EffectName;
  std::string ObstacleType;
  std::string EffectData;
  torvane::TrappedEntityData TrappedEntityData;
  /// The entity that ticks the effect.
  int EffectEntityId = 0;
};

}  // namespace torvane
