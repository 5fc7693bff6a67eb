#pragma once

#include "game/battle/collisions/collision_data.h"
#include "game/battle/traps/trap_type_name.h"
#include "game/core/ecs/base_system.h"
#include "game/effects/hazards/trap_interactable_object_enum.h"
#include "game/presentation/characters/steps/steps_config.h"
#include "game/presentation/vfx/string_prefab_pair_container.h"

namespace torvane {

class BaseEffectFactory;
class BaseTrapEffect;
class EffectFactory;
class EffectsBook;
class GamePool;

/// Notes who steps into and out of each trap, for the trap's effect to act on, and changes the hero's footprints.
class TrapsApplySystem : public BaseSystem {
 public:
  /// The traps that only the hero sets off: monsters and allies walk over them as over the floor.
  static constexpr std::string_view TrapsForPlayer[] = {TrapTypeName::DirectMovement, TrapTypeName::Gliding,
                                                        TrapTypeName::Slowness, TrapTypeName::BushesSlowness,
                                                        TrapTypeName::GhostlyHands};

  /// One side of a contact between a character and a trap.
  struct EnterTrapData {
    CollisionDataRawItem CharacterCollisionData;
    CollisionDataRawItem TrapCollisionData;
    CollisionData::EnterType CollisionItemEnterType = CollisionData::EnterType::Enter;
    torvane::TrapInteractableObjectEnum TrapInteractableObjectEnum = TrapInteractableObjectEnum::Empty;
  };

  /// How a surface changes the hero's footprints as he steps onto it or off it.
  struct StepData {
    std::optional<torvane::StepInfo> StepInfo;
    std::optional<StringPrefabPair> CloudData;
    bool IgnoreStepCloudData = false;
    bool ResetCloudToDefault = false;
    bool ClearSteps = false;
  };

  void Start() override {}
  void Stop() override {}

  void Apply(const CollisionDataRawItem& characterCollisionData, const CollisionDataRawItem& trapCollisionData,
             CollisionData::EnterType collisionEnterType, TrapInteractableObjectEnum trapCharacterType);
  /// Starts a trap's effect, and answers its catalogue entry; empty, with an error in the log, when there is none.
  template <std::derived_from<BaseTrapEffect> TEffect>
  Ref<TEffect> CreateTrapTickableEffect(const Ref<Entity>& trapEntity, std::string_view effectName) {
    return StartTrapEffect(trapEntity, effectName).template As<TEffect>();
  }

 private:
  Ref<BaseTrapEffect> StartTrapEffect(const Ref<Entity>& trapEntity, std::string_view effectName);
  static void ApplyEffectOnEnterExitTrap(const EnterTrapData& data);
  void ApplyPlayerStepVisualByTrapType(const EnterTrapData& data) const;
  static void ApplyStepEffects(const EnterTrapData& enterData, const StepData& stepData);

  Inject<EffectsBook> _effectsBook;
  Inject<EffectFactory> _effectFactory;
  Inject<BaseEffectFactory> _baseEffectFactory;
  Inject<StepsConfig> _stepsConfig;
  Inject<GamePool> _gamePool;
};

}  // namespace torvane
