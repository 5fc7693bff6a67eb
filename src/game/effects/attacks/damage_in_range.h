#pragma once

#include "game/battle/pools/vfx_apply_data.h"
#include "game/effects/attacks/area_attack.h"
#include "game/effects/attacks/elemental_damage_coefs.h"

namespace torvane {

/// Strikes at once around its caster: in a circle narrowed to a cone towards his aim, or in a box before him.
class DamageInRange : public AreaAttack, public virtual ITargetCheckable {
 public:
  enum class AreaType { Circle, Square };

  static bool IsEnemyInRange(const Ref<Entity>& caster, Vector3 position, const Ref<Entity>& target,
                             float maxShellRange);

  void Describe(Archive& archive) override;
  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  bool CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                   float maxShellRange) override;

 protected:
  void ShowVfx(const Ref<Entity>& caster, const std::vector<Ref<Entity>>& enemies) const;

  AreaType _areaType = AreaType::Circle;
  std::string _vfxOnStart;
  VFXApplyData _vfxOnEnemyHit;
  /// How far before the caster the start effect stands.
  float _vfxOffset = 0;
  bool _useScaleDamage = false;
  std::string _soundEffect;

 private:
  std::vector<Ref<Entity>> FindTargets(const Ref<Entity>& caster, const DamageInRangeOperations& operations,
                                       const Ref<EntityManager>& entityManager) const;
};
TORVANE_ENUM(DamageInRange::AreaType, Circle, Square);

/// A strike of the hero's that also freezes all whom it hits.
class CustomDamageTypeDamageInRange : public DamageInRange {
 public:
  void Describe(Archive& archive) override;

 protected:
  void DealDamage(AreaStrike strike) override;

 private:
  void CreateFreezeEffect(const Ref<Entity>& enemy, float freezeTime, float damage) const;

  Shared<BaseEffect> _freezeEffect;
  /// The share of the fast weapon's damage that the freeze deals.
  float _freezeDamageCoef = 0.2f;
};

/// A strike that inflicts statuses in proportion to the fast weapon's damage.
class ElementalEffectDamageInRange : public DamageInRange {
 public:
  void Describe(Archive& archive) override;

 protected:
  ElementalDamageConfig GetElementalConfig(DamageInRangeOperations& operations) const override;

 private:
  ElementalDamageCoefs _coefs;
};

}  // namespace torvane
