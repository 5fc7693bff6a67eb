#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "game/effects/base_effect.h"
#include "game/effects/damage/damage_configs.h"
#include "game/effects/effect_roles.h"

namespace torvane {

/// One blow on an area. It holds all that it needs, since it goes on after its attack has been handed out again.
struct AreaStrike {
  std::vector<Ref<Entity>> Enemies;
  Shared<DamageInRangeOperations> Operations;
  ElementalDamageConfig ElementalConfig;
  NormalDamageConfig DamageConfig;
  Ref<EntityManager> Entities;
  Vector3 Epicenter;
  std::string WeaponTypeName;
  bool UseScaleDamage = false;
};

/// What the attacks on an area share.
class AreaAttack : public BaseEffect, public virtual IWeaponEffect {
 protected:
  /// Empty for a caster who cannot attack.
  Shared<DamageInRangeOperations> CreateOperations(const Ref<Entity>& caster) const;
  virtual ElementalDamageConfig GetElementalConfig(DamageInRangeOperations& operations) const;
  AreaStrike PrepareStrike(std::vector<Ref<Entity>> enemies, const Shared<DamageInRangeOperations>& operations,
                           const Ref<EntityManager>& entityManager, Vector3 epicenter) const;
  virtual void DealDamage(AreaStrike strike) { StrikeInTurn(std::move(strike), nullptr).Forget(); }
  /// Hurts one enemy in each frame, the first at once. `afterHit` may be empty.
  Task<> StrikeInTurn(AreaStrike strike, std::function<void(const Ref<Entity>&)> afterHit);

  /// An attack without a visual effect of its own shows its caster's "ShellType".
  static std::string VfxKeyOr(const std::string& ownKey, const Ref<ParametersDataCollection>& parameters);
  /// Shows an effect for two seconds at that scale, with its sound.
  void ShowScaledVfx(std::string_view key, Vector3 position, Quaternion rotation, float scale) const;
  /// Leaves a copy of a `PeriodicDamageArea` on the floor.
  void PlaceDamageArea(const Ref<BaseEffect>& asset, const Shared<DamageInRangeOperations>& operations, Vector3 point,
                       const Ref<EntityManager>& entityManager, std::string_view weaponTypeName) const;
};

}  // namespace torvane
