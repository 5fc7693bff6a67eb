#pragma once

#include "game/effects/attacks/area_attack.h"

namespace torvane {

/// Strikes the aimed point: a circle there, narrowed to a cone that opens away from the caster.
class DisAreaAtt : public AreaAttack, public virtual ITargetCheckable {
 public:
  void Describe(Archive& archive) override;
  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  bool CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                   float maxShellRange) override;

 protected:
  virtual void CastSpell(const Ref<EntityManager>& entityManager, const Shared<DamageInRangeOperations>& operations,
                         Vector3 checkPosition, Vector3 direction, const Ref<Transform>& characterTransform);
  virtual void UseVfx(Vector3 position, Quaternion rotation, float scale);

  std::string _vfxOnStart;
  /// Of the present use.
  Shared<DamageInRangeOperations> _damageInRangeOperations;
};

/// Leaves a damage zone at the aimed point, and does not strike it.
class PeriodicDisAreaAtt : public DisAreaAtt {
 public:
  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;

 protected:
  void CastSpell(const Ref<EntityManager>& entityManager, const Shared<DamageInRangeOperations>& operations,
                 Vector3 checkPosition, Vector3 direction, const Ref<Transform>& characterTransform) override;
  virtual void CreateDamageArea(Vector3 point, const Ref<EntityManager>& entityManager);

  Shared<BaseEffect> _damageArea;
};

}  // namespace torvane
