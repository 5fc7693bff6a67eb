/*
 * Holds floor traps that change how creatures move: a current, ice, sliding blocks, quicksand and
 * slowing ground. Most of them act through the creature's movement data, adding an entry when it
 * enters and removing it when it leaves, and the sinking ones also lower the animated model.
 * Entries in the movement collections are keyed by the trap's entity id, so the exit can find what
 * the entry added. Quicksand and the block trap also work at each action, the first to deepen its
 * hold and the second to pass on who stands on it.
 */
#include "engine/animation/animator.h"
#include "engine/base/maths/geometry.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "game/battle/characters/views/character_interfaces.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/traps/rail_parts.h"
#include "game/battle/traps/trap_chainsaw_controller.h"
#include "game/battle/traps/trap_component.h"
#include "game/battle/traps/trap_data.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/effects/hazards/base_trap_effect.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_system.h"

namespace torvane {

namespace {

// The creature must have a movement component. The result refers to the component's own data, so
// changes made through it take effect on the creature.
MovementComponent::MovementData& MovementOf(const Ref<Entity>& creature) {
  return creature->GetComponent<MovementComponent>()->data;
}

/// The animated body within a character's view; empty when it has none.
Ref<Transform> ModelOf(const Ref<Entity>& creature) {
  const auto view = creature->GameObjectController.As<IAnimator>();
  return view && view->GetAnimator() ? view->GetAnimator()->GetTransform() : nullptr;
}

// Replaces the local height alone and keeps x and z. The creature's own position is untouched, and
// one without an animated body is left as it is.
void SetModelHeight(const Ref<Entity>& creature, float height) {
  if (const Ref<Transform> model = ModelOf(creature)) model->SetLocalPosition(model->LocalPosition().WithY(height));
}

}  // namespace

/// A current, which carries creatures along.
class TrapDirectMovementEffect : public BaseTrapEffect {
 public:
  void Describe(Archive& archive) override {
    BaseTrapEffect::Describe(archive);
    TORVANE_FIELDS(archive, _movementForcePower);
  }

 private:
  void OnEnterTrap(const Ref<Entity>& creature, const Trap& trap) override {
    if (!IsInside(creature->Id, trap, _toWhomItApplies)) return;
    const auto data = trap.component->TrapData.As<DirectMovementTrapData>();
    // The trap data's angle is negated before the turn, so 90 there turns the push by -90 degrees.
    // A trap without such data pushes straight along its forward.
    _movementAngle = data ? -data->Angle : 0;
    const Vector3 direction = Turned(TransformOf(trap.entity)->Forward(), _movementAngle);
    MovementOf(creature).AdditionalMovementCollection.Add(
        _trapEntityId, direction * (_movementForcePower * trap.component->Multiplier));
  }

  void OnExitTrap(const Ref<Entity>& creature, const Trap& trap) override {
    MovementOf(creature).AdditionalMovementCollection.Remove(_trapEntityId);
  }

  float _movementForcePower = 2;
  /// Degrees about the up axis from the trap's forward, as the last one to enter was pushed.
  float _movementAngle = 0;
};

/// Ice, on which the hero slides.
class TrapGlideEffect : public BaseTrapEffect {
 public:
  void Describe(Archive& archive) override {
    BaseTrapEffect::Describe(archive);
    TORVANE_FIELDS(archive, _prevSpeedAsImpulseOnEnterCoef);
  }

 private:
  void OnEnterTrap(const Ref<Entity>& creature, const Trap& trap) override {
    if (!IsInside(creature->Id, trap, _toWhomItApplies)) return;
    MovementComponent::MovementData& movement = MovementOf(creature);
    // A creature that already glides keeps its impulse; going on would overwrite it with a share
    // of its present speed.
    if (movement.MovementTypeData.GetCurrent() == MovementEnumType::Gliding) return;
    // The slide starts from a share of the speed the creature came with: at 0.2, a speed of 5
    // gives an impulse of 1.
    movement.ImpulsePrev = movement.SpeedPrev * _prevSpeedAsImpulseOnEnterCoef;
    movement.MovementTypeData.Add(MovementEnumType::Gliding);
  }

  void OnExitTrap(const Ref<Entity>& creature, const Trap& trap) override {
    MovementOf(creature).MovementTypeData.Remove(MovementEnumType::Gliding);
  }

  float _prevSpeedAsImpulseOnEnterCoef = 0.2f;
};

/// Tells a sliding block whom to shove.
class TrapMoveBlockEffect : public RailTrapEffect {
 private:
  void OnDoAction(const Trap& trap) override {
    // The search is repeated at each action until a block turns up. The action that finds it
    // passes nobody on; the list first goes out at the next one.
    if (!_moveBlockContainer) return FindBlock(trap);
    // Every step while someone stands on it: the list is kept, so that a step allocates nothing.
    _inside.clear();
    for (const auto& [id, kind] : trap.component->TrappedEntityData.Type()) {
      // Ids whose entity no longer exists are dropped, so the block is given creatures that could
      // be looked up.
      if (IsInside(id, trap, _toWhomItApplies) && trap.entities->GetEntityById(id)) _inside.push_back(id);
    }
    _moveBlockContainer->MoveBlockBody->SetObjects(_inside);
  }

  void FindBlock(const Trap& trap) {
    const auto controller = trap.entity->GameObjectController->GetComponentInChildren<TrapChainsawController>();
    if (!controller) return;
    for (const TrapChainsawController::Rail& rail : controller->Rails()) {
      for (const Ref<ChainsawContainer>& container : rail.Saws) {
        const auto block = container.As<MoveBlockContainer>();
        if (!block) continue;
        _moveBlockContainer = block;
        block->MoveBlockBody->SetEntityManager(trap.entities);
      }
    }
  }

  Ref<MoveBlockContainer> _moveBlockContainer;
  std::vector<int> _inside;
};

/// Slows and swallows a creature the more, the longer it stays.
class TrapQuicksandEffect : public BaseTrapEffect {
 public:
  void Describe(Archive& archive) override {
    BaseTrapEffect::Describe(archive);
    TORVANE_FIELDS(archive, _speedMultiplierPerSecond, _speedMultiplierMax, _buriedHeightMax, _moveTrapsDownAfterBattle,
                   _moveTrapsDownDistance, _moveTrapsDownTime);
  }

 private:
  void OnEnterTrap(const Ref<Entity>& creature, const Trap& trap) override {
    if (!IsInside(creature->Id, trap, _toWhomItApplies)) return;
    if (const Ref<Transform> model = ModelOf(creature); model && !_defaultHeight)
      _defaultHeight = model->LocalPosition().y;
    // Coming back in starts the count again from zero, so the creature sinks from the top.
    _timer[creature->Id] = 0;
  }

  void OnDoAction(const Trap& trap) override {
    // Both values are negative, so their quotient is a positive time: -0.9 / -0.1 gives 9 seconds
    // to the full effect. After 4.5 seconds the depth is 0.5, the multiplier -0.45 and the model
    // 0.45 lower; beyond 9 seconds the clamp holds them at the full amount.
    const float slownessTime = _speedMultiplierMax / _speedMultiplierPerSecond;
    for (auto& [id, seconds] : _timer) {
      seconds += EffectSystem::GetTimeStep();
      const Ref<Entity> creature = trap.entities->GetEntityById(id);
      if (!creature) continue;
      const float depth = Clamp01(seconds / slownessTime);
      MovementOf(creature).MovementMultiplierCollection.Add(_trapEntityId, _speedMultiplierMax * depth);
      // Reckoned from the resting height and not from the present one, or the sinking would add up
      // from step to step.
      if (_defaultHeight) SetModelHeight(creature, *_defaultHeight - _buriedHeightMax * depth);
    }
    if (_moveTrapsDownAfterBattle && IsAfterBattle()) Drain(trap.entity);
  }

  void OnExitTrap(const Ref<Entity>& creature, const Trap& trap) override {
    // A creature that was turned away on entry has no timer, and so there is nothing to undo for
    // it.
    if (!_timer.erase(creature->Id)) return;
    MovementOf(creature).MovementMultiplierCollection.Remove(_trapEntityId);
    if (_defaultHeight) SetModelHeight(creature, *_defaultHeight);
  }

  void Drain(const Ref<Entity>& trapEntity) {
    const Ref<Transform> sand = TransformOf(trapEntity);
    // The callback holds the transform by value, because the tween goes on calling it after this
    // method has returned.
    Tweens::Value(sand, sand->Position(), sand->Position() + Vector3::Down * _moveTrapsDownDistance, _moveTrapsDownTime,
                  [sand](Vector3 position) { sand->SetPosition(position); });
    // The colliders go off at once, while the sand is still on its way down, so that it catches
    // nobody as it sinks.
    DisableColliders(trapEntity);
    DestroySelf(trapEntity);
  }

  float _speedMultiplierPerSecond = -0.1f;
  float _speedMultiplierMax = -0.9f;
  float _buriedHeightMax = 0.9f;
  bool _moveTrapsDownAfterBattle = false;
  float _moveTrapsDownDistance = 1;
  float _moveTrapsDownTime = 1;

  std::optional<float> _defaultHeight;
  /// How long each creature has been in.
  std::map<int, float> _timer;
};

/// Slows by a fixed share, and sinks the hero a little by how far in he is.
class TrapSlownessEffect : public BaseTrapEffect {
 public:
  void Describe(Archive& archive) override {
    BaseTrapEffect::Describe(archive);
    TORVANE_FIELDS(archive, _slownessMultiplier, _buryingCoefficient, _buriedHeightMax);
  }

  void InitTrapEffectParameters(int trapEntityId) override {
    BaseTrapEffect::InitTrapEffectParameters(trapEntityId);
    // The bounds belong to one trap's place and size. A copy set up for another trap has to
    // measure again.
    _trapBounds.reset();
  }

 private:
  /// The edges and the middle of the trap on the floor.
  struct TrapBoundsStruct {
    float Xmin = 0;
    float Xmid = 0;
    float Xmax = 0;
    float Zmin = 0;
    float Zmid = 0;
    float Zmax = 0;
    float Threshold = 0.3f;
  };

  void OnEnterTrap(const Ref<Entity>& creature, const Trap& trap) override {
    if (!IsInside(creature->Id, trap, _toWhomItApplies)) return;
    MovementOf(creature).MovementMultiplierCollection.Add(_trapEntityId, _slownessMultiplier);
    // With the defaults, the very middle gives 1 * 0.05 * 0.15, a drop of 0.0075. Other creatures
    // are slowed but keep their height.
    if (IsHero(creature))
      SetModelHeight(creature, -_buriedHeightMax * Clamp01(DepthAt(PositionOf(creature), trap) * _buryingCoefficient));
  }

  void OnExitTrap(const Ref<Entity>& creature, const Trap& trap) override {
    MovementOf(creature).MovementMultiplierCollection.Remove(_trapEntityId);
    if (IsHero(creature)) SetModelHeight(creature, 0);
  }

  /// 0 at the trap's edge, and 1 in its middle.
  float DepthAt(Vector3 position, const Trap& trap) {
    // Without colliders there is nothing to measure: the depth is 0, and the next call tries
    // again.
    if (!_trapBounds) _trapBounds = MeasureTrap(trap);
    if (!_trapBounds) return 0;
    const TrapBoundsStruct& edges = *_trapBounds;
    // The distance to the nearer edge is divided by half the width. In a trap with x from 0 to 4
    // and z from 0 to 10, a hero at x 1, z 5 gets 1 / 2 = 0.5 across x and 5 / 5 = 1 across z.
    const float acrossX = std::min(std::abs(edges.Xmin - position.x), std::abs(edges.Xmax - position.x)) /
                          std::abs(edges.Xmin - edges.Xmid);
    const float acrossZ = std::min(std::abs(edges.Zmin - position.z), std::abs(edges.Zmax - position.z)) /
                          std::abs(edges.Zmin - edges.Zmid);
    // The smaller share counts, so standing near any one side keeps the depth low; the example
    // above gives 0.5.
    return std::min(acrossX, acrossZ);
  }

  static std::optional<TrapBoundsStruct> MeasureTrap(const Trap& trap) {
    const auto colliders = trap.entity->GameObjectController->GetComponentsInChildren<Collider>();
    if (colliders.empty()) return std::nullopt;
    // The first collider's box starts the union, so nothing but the colliders' own boxes shapes
    // the result.
    Bounds bounds = colliders.front()->GetBounds();
    for (const Ref<Collider>& collider : colliders) bounds.Encapsulate(collider->GetBounds());
    const Vector3 low = bounds.center - bounds.extents;
    const Vector3 high = bounds.center + bounds.extents;
    // The values are matched to the fields by position, so reordering TrapBoundsStruct would mix
    // up the edges without an error.
    return TrapBoundsStruct{low.x, bounds.center.x, high.x, low.z, bounds.center.z, high.z};
  }

  float _slownessMultiplier = 0;
  float _buryingCoefficient = 0.05f;
  float _buriedHeightMax = 0.15f;
  /// Measured the first time that someone sinks in it.
  std::optional<TrapBoundsStruct> _trapBounds;
};

TORVANE_TYPE(TrapDirectMovementEffect);
TORVANE_TYPE(TrapGlideEffect);
TORVANE_TYPE(TrapMoveBlockEffect);
TORVANE_TYPE(TrapQuicksandEffect);
TORVANE_TYPE(TrapSlownessEffect);

}  // namespace torvane
