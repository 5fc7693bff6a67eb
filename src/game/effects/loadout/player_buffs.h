#pragma once

#include "game/effects/base_effect.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/spells/spell_action.h"

namespace torvane {

class MovementComponent;

/// A bonus that an item or an ability switches on for a time. Activating it again only restarts its timer.
class TimedPlayerBuff : public TickableEffect, public virtual IBuffAbility {
 public:
  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& character) override { _characterEntity = character; }
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;

  virtual void Activate();
  bool IsActive() const { return _isActive; }
  void TurnOn();
  void TurnOff();

  float BuffTime = 0;

 protected:
  /// Gives the bonus, or takes it back.
  virtual void Apply(bool on) = 0;

  Ref<Entity> _characterEntity;

 private:
  float _timer = 0;
  bool _isActive = false;
};

/// Raises the damage modifiers of the hero's weapons.
class PlayerAttackDamageBoostBuff : public TimedPlayerBuff {
 public:
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  using TimedPlayerBuff::SetData;
  void SetData(float timeBoost, SpellAction type, float damageBoost);
  void Activate() override;

  float BaseDamageBoost = 0;
  float FastDamageBoost = 0;
  float HeavyDamageBoost = 0;
  float MagicDamageBoost = 0;
  std::string VfxName;

 protected:
  void Apply(bool on) override;
};

/// Makes the hero run faster.
class PlayerMovementSpeedBuff : public TimedPlayerBuff {
 public:
  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity) override;
  using TimedPlayerBuff::SetData;
  void SetData(float timeBoost, float speedBoost);

  Event<> OnTurnOff;

 private:
  void Apply(bool on) override;

  Ref<MovementComponent> _movementComponent;
  float _speedBoost = 0;
};

}  // namespace torvane
