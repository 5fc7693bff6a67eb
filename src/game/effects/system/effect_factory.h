#pragma once

#include <optional>

#include "game/battle/characters/factories/base_entity_factory.h"
#include "game/effects/system/effect_event_type.h"

namespace torvane {

class BaseEffect;

/// Binds effect copies to entities, through which the effect system drives them. Each answers with the new entity.
class EffectFactory : public BaseEntityFactory {
 public:
  using EventType = EffectEventType;

  /// A passive effect, which is initialised in the next physics step, and ticked if it is of that type.
  Ref<Entity> CreateEffect(Shared<BaseEffect> baseEffect, int characterEntityId);
  /// An effect that is initialised already, and only needs ticking.
  Ref<Entity> CreateTickableEntity(Shared<BaseEffect> baseEffect, int characterEntityId);
  Ref<Entity> CreateBulletCollisionEntity(int entityId, int shooterId, int bulletId, std::optional<int> colliderId);
  /// Ticks an initialised effect on the character if it is of that type, and otherwise has it act on him now.
  void TickOrRun(const Shared<BaseEffect>& baseEffect, const Ref<Entity>& character);
  void DestroyEntity(int entityId);
};

}  // namespace torvane
