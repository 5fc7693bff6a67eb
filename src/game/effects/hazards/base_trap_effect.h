#pragma once

#include "game/battle/collisions/interactable_object.h"
#include "game/effects/base_effect.h"
#include "game/effects/hazards/trap_interactable_object_enum.h"

namespace torvane {

class TrapComponent;

/// What a trap does to those who stand in it. It turns the trap's contacts into three hooks, and clears the trap away
/// after the battle.
class BaseTrapEffect : public TickableEffect {
 public:
  /// The flag of a character; `Empty` for anything else.
  static TrapInteractableObjectEnum ConvertInteractableObjectEnum(InteractableObjectEnum kind);

  void Describe(Archive& archive) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;
  using TickableEffect::DestroySelf;
  /// Removes the trap's entity along with the effect.
  void DestroySelf(const Ref<Entity>& trapEntity) override;
  virtual void InitTrapEffectParameters(int trapEntityId);

  bool UseDissolveAfterBattle = false;

 protected:
  /// The trap, in the step that is being run.
  struct Trap {
    Ref<Entity> entity;
    Ref<TrapComponent> component;
    Ref<EntityManager> entities;
  };
  using Kinds = std::vector<TrapInteractableObjectEnum>;

  virtual void OnEnterTrap(const Ref<Entity>& creature, const Trap& trap) {}
  virtual void OnDoAction(const Trap& trap) {}
  virtual void OnExitTrap(const Ref<Entity>& creature, const Trap& trap) {}

  /// Whether the creature stands in the trap, and is of one of the kinds.
  static bool IsInside(int creatureId, const Trap& trap, const Kinds& kinds);
  /// The living creatures of those kinds that stand in the trap.
  static std::vector<Ref<Entity>> Inside(const Trap& trap, const Kinds& kinds);
  static void DisableColliders(const Ref<Entity>& trapEntity);
  /// Takes a share of the maximum health of a creature in the trap.
  void DealTrapDamage(const Ref<Entity>& creature, const Trap& trap, float damagePercent) const;
  bool IsAfterBattle() const;

  Kinds _whoCanActivate{TrapInteractableObjectEnum::Player};
  Kinds _toWhomItApplies{TrapInteractableObjectEnum::Player};
  int _trapEntityId = -1;

 private:
  void Dissolve(const Ref<Entity>& trapEntity);

  bool _disableAfterDissolve = false;
  bool _destroyEffectAfterBattle = false;
  bool _dissolving = false;
};

/// The effect of a trap that runs on rails: a saw or a block.
class RailTrapEffect : public BaseTrapEffect {
 public:
  void Describe(Archive& archive) override;

  /// For a trap whose room gives it no speed of its own.
  float Speed = 12;
};

}  // namespace torvane
