#pragma once

#include "game/battle/collisions/collision_data.h"
#include "game/core/ecs/base_system.h"
#include "game/effects/hazards/trap_interactable_object_enum.h"

namespace torvane {

class BaseEffectFactory;
class BaseTrapEffect;
class EffectFactory;
class EffectsBook;
class GamePool;
class StepsConfig;

/// Notes who steps into and out of each trap, for the trap's effect to act on, and changes the hero's footprints.
class TrapsApplySystem : public BaseSystem {
 public:
  void Start() override {}
  void Stop() override {}

  void Apply(const CollisionDataRawItem& character, const CollisionDataRawItem& trap,
             CollisionData::EnterType enterType, TrapInteractableObjectEnum trapCharacterType);
  /// Starts a trap's effect, and answers its catalogue entry; empty, with an error in the log, when there is none.
  Ref<BaseTrapEffect> CreateTrapTickableEffect(const Ref<Entity>& trapEntity, std::string_view effectName);

 private:
  void ApplyPlayerStepVisualByTrapType(const Ref<Entity>& player, std::string_view trapType, bool entered) const;

  Inject<EffectsBook> _effectsBook;
  Inject<EffectFactory> _effectFactory;
  Inject<BaseEffectFactory> _baseEffectFactory;
  Inject<StepsConfig> _stepsConfig;
  Inject<GamePool> _gamePool;
};

}  // namespace torvane
