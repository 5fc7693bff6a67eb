#pragma once

#include "game/effects/base_effect.h"
#include "game/effects/effect_roles.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/prelude.h"

namespace torvane {

/// For a few seconds, electric waves burst from the hero. It is initialised with its own tick entity.
class StormbreakerAxeEffect : public TickableEffect, public virtual IWeaponEffect, public virtual IBuffAbility {
 public:
  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  using TickableEffect::DestroySelf;
  using TickableEffect::InitEffect;
  void InitEffect(const Ref<Entity>& tickableEntity, const Ref<EntityManager>& entityManager) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;
  void DestroySelf() override;

 private:
  void DealAoeDamage(const Ref<EntityManager>& entityManager) const;

  std::string _vfxName = "vfxStormbreakerElectricWave";
  float _period = 1;
  float _range = 3.5f;
  float _lifeTime = 5;
  /// Of the fast weapon's damage.
  float _damageCoefficient = 0.25f;

  float _timer = 0;
  float _lifeTimer = 0;
  Ref<Entity> _tickableEntity;
  Shared<DamageInRangeOperations> _damageInRangeOperations;
};

}  // namespace torvane
