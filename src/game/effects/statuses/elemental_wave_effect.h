#pragma once

#include "engine/base/ordered_set.h"
#include "game/effects/base_effect.h"
#include "game/effects/passives/ability_interfaces.h"

namespace torvane {

class DamageInRangeOperations;

/// A ring that grows from a point and puts a status on every enemy it reaches: around the hero again and again, or
/// once where its maker says.
class ElementalWaveEffect : public TickableEffect, public virtual ITimerAbility {
 public:
  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;

  using TickableEffect::SetData;
  /// Without a damage, the status deals a share of the hero's force.
  void SetData(Vector3 position, bool isNonPeriodically, std::optional<float> damage);
  void SerDamageCoef(float damageCoef) { _damageCoef = damageCoef; }
  /// Holds the waves back for this share of their period.
  void SetDelay(float delayCoef) { _delay = _period * delayCoef; }
  float GetDamage() const;

 private:
  void BeginWave();
  void ReachEnemies(const Ref<EntityManager>& entityManager);
  void GiveStatus(const Ref<Entity>& enemy) const;

  float _damageCoef = 1;
  float _period = 6;
  float _range = 6;
  float _speed = 3;
  Shared<BaseEffect> _elementalEffect;
  std::string _vfxName = "vfx_FrostArmorWave";
  float _vfxDuration = 1.35f;
  std::string _activationSound;

  Shared<DamageInRangeOperations> _damageInRangeOperations;
  std::optional<float> _damage;
  float _timer = 0;
  float _delay = 0;
  /// The age of the wave that is growing, if one is.
  std::optional<float> _effectTimer;
  /// How long a wave takes to reach its full range.
  float _effectTimerMax = 0;
  /// Zero for the hero's position.
  Vector3 _effectPosition;
  OrderedSet<Ref<Entity>> _damagedEntity;
  bool _isNonPeriodically = false;
};

}  // namespace torvane
