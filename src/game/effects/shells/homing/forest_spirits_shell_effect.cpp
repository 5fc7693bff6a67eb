/*
 * Feeds the homing base with numbers from _data in place of the caster's. ReadShellsQuantity turns
 * them into the volley's configuration and the two steering members, and DamageEnemies looks up
 * the damage at the moment of the hit.
 */
#include "game/effects/shells/homing/forest_spirits_shell_effect.h"

#include "engine/serial/archive.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/effect_manager.h"

namespace torvane {

TORVANE_TYPE(ForestSpiritsShellEffect);

void ForestSpiritsShellData::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _shellSpeed, _shellRange, _shellDelay, _shellQuantity, _haoticAttDegrees, _magneticLockRange,
                 _trajectorySpeed, _effectDamageKey);
  TORVANE_KEYS(archive, "shell", _shellName);
}

float ForestSpiritsShellData::ShellDegrees() const {
  // Five spirits 6 degrees apart have four gaps and span 24 degrees. One spirit spans 0, and the
  // lower bound also turns the negative result for a quantity of 0 into 0.
  return std::clamp(static_cast<float>(_shellQuantity - 1) * _haoticAttDegrees, 0.f, kFullCircle);
}

void ForestSpiritsShellEffect::Describe(Archive& archive) {
  MagneticShellEffect::Describe(archive);
  TORVANE_FIELDS(archive, _data);
}

PrewarmData ForestSpiritsShellEffect::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  // Starts from empty data instead of the base's, so the shells are counted by _data: 10 enemies
  // and 5 spirits ask for 50. Empty names are left out.
  PrewarmData data;
  if (!_extraSpawnVfx.empty()) data.VFXPrewarm.push_back({_extraSpawnVfx, enemyCount});
  if (!GetShellName().empty()) data.ShellPrewarm.push_back({GetShellName(), enemyCount * _data.ShellQuantity()});
  return data;
}

Shared<ShellConfigParams> ForestSpiritsShellEffect::ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                                                       Vector3 direction) {
  const Shared<ShellConfigParams> config = NewShellConfigParams();
  config->ShellSpeed = _data.ShellSpeed();
  config->ShellRange = config->MaxShellRange = _data.ShellRange();
  config->ShellQuantity = _data.ShellQuantity();
  config->ShellDegrees = _data.ShellDegrees();
  _aimDegree = _data.TrajectorySpeed();
  // The configured range is raised to the base's minimum if it lies below it.
  _delayRangeBeforeMagnetic = std::max(_data.MagneticLockRange(), MinDelayRangeBeforeMagnetic);
  return config;
}

void ForestSpiritsShellEffect::DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) {
  if (!enemy) return;
  // A reference, so the damage looked up below replaces the value in the shell's own bullet.
  // Whatever it carried or lost to fading before does not affect the damage of this hit.
  BulletData& bullet = ElementOf(view).BulletData;
  if (DamageInRange->OwnerTag() == Tag::Player)
    _links->EffectManager->AcceptPlayerBulletCollisionEffect(enemy, _entityManager, WeaponTypeName, bullet.Damage);
  bullet.Damage = DamageInRange->GetParametersDataCollection()->FloatOr(_data.EffectDamageKey());
  DamageInRange->MainWeaponSetDamage(bullet, enemy, _entityManager, WeaponTypeName);
}

}  // namespace torvane
