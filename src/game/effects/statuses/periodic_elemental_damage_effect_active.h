#pragma once

#include "game/data/damage_type.h"
#include "game/effects/base_effect.h"
#include "game/effects/effect_roles.h"
#include "game/effects/statuses/status_effect.h"

namespace torvane {

class DamageInRangeOperations;
class VFXView;

/// A burn, a poison, or any other damage over time. Of two of one element the stronger stays, and the newer of equals.
class PeriodicElementalDamageEffectActive : public StatusEffect, public virtual IElementalDamageEffect {
 public:
  PeriodicElementalDamageEffectActive() { EventTypes = {EventType::FixedStep}; }
  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& character) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;
  void Remove() override;
  void SetDamage(float damage) override { _damage = damage; }

 protected:
  virtual void DealDamage(const Ref<Entity>& character, const Ref<EntityManager>& entityManager);

 private:
  /// False when a stronger status keeps the element.
  bool TakeElement(int tickId);
  /// Takes the look of the running status that this one replaces.
  void TakeOverLook(int runningTickId);
  void ShowStatus();
  void HitTick(const Ref<EntityManager>& entityManager);
  std::string StackName() const;

  float _damage = 10;
  float _period = 1;
  float _damageTime = 4;
  /// The label of its hits.
  std::string _damageVFXType = DamageLabels::Default;
  DamageType _damageType = DamageType::fire;
  std::string _duringLiveVFX = "Fire";

  int _hitCountMax = 0;
  int _hitCount = 0;
  float _periodicTimer = 0;
  /// Empty until its first tick.
  std::optional<int> _tickEntityId;
  Ref<Entity> _currentEntity;
  Ref<VFXView> _vfxView;
};

/// A periodic status whose every hit also strikes the enemies around its carrier.
class BoltPeriodicAttackEffect : public PeriodicElementalDamageEffectActive, public virtual IHaveDamageInRange {
 public:
  void Describe(Archive& archive) override;
  void SetDamageInRange(Shared<DamageInRangeOperations> operations) override {
    _damageInRangeOperations = std::move(operations);
  }

 protected:
  void DealDamage(const Ref<Entity>& character, const Ref<EntityManager>& entityManager) override;

 private:
  float _distance = 3;
  Shared<DamageInRangeOperations> _damageInRangeOperations;
};

}  // namespace torvane
