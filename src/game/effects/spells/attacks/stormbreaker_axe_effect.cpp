/*
 * Sends waves of electric damage out from the hero for as long as a buff lasts. Initialisation
 * sets two countdowns and each tick advances both: one sets off the waves, the other ends the
 * buff. The entity that ticks the effect belongs to it and is destroyed along with it.
 */
#include "game/effects/spells/attacks/stormbreaker_axe_effect.h"

#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/effect_system.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

TORVANE_TYPE(StormbreakerAxeEffect);

void StormbreakerAxeEffect::Describe(Archive& archive) {
  TickableEffect::Describe(archive);
  TORVANE_FIELDS(archive, _period, _range, _lifeTime, _damageCoefficient);
  TORVANE_KEYS(archive, "vfx", _vfxName);
}

PrewarmData StormbreakerAxeEffect::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  return PrewarmData().WithVfx(_vfxName, enemyCount);
}

void StormbreakerAxeEffect::InitEffect(const Ref<Entity>& tickableEntity, const Ref<EntityManager>& entityManager) {
  _tickableEntity = tickableEntity;
  _timer = 0;
  _lifeTimer = _lifeTime;
  // Created for the hero, not the tick entity, so the damage is based on his parameters.
  _damageInRangeOperations = _links->DamageInRangeOperationsFactory->Create(_links->LocalDataBase->PlayerEntity);
  OnStartBuff.Raise();
}

void StormbreakerAxeEffect::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  // Adding the period, instead of resetting to it, carries the overshoot over and keeps the rhythm
  // even. With a step of 0.25, a period of 1 and a lifetime of 5, waves come on ticks 2, 6, 10, 14
  // and 18, and the buff ends on tick 21.
  if (_timer < 0) {
    _timer += _period;
    if (_damageInRangeOperations) DealAoeDamage(entityManager);
  }
  _timer -= EffectSystem::GetTimeStep();
  _lifeTimer -= EffectSystem::GetTimeStep();
  // The lifetime is a divisor and must not be 0. The last tick reports slightly more than 1.
  OnUpdateBuffTimer.Raise(1 - _lifeTimer / _lifeTime);
  if (_lifeTimer >= 0) return;
  OnEndBuff.Raise();
  DestroySelf();
}

void StormbreakerAxeEffect::DestroySelf() {
  TickableEffect::DestroySelf();
  // The handle is cleared before the entity is destroyed, so a repeated call finds nothing left to
  // destroy.
  if (const Ref<Entity> ticker = std::exchange(_tickableEntity, nullptr))
    _links->EffectFactory->DestroyEntity(ticker->Id);
}

void StormbreakerAxeEffect::DealAoeDamage(const Ref<EntityManager>& entityManager) const {
  constexpr float kVfxShare = 0.95f;
  const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity;
  const auto sound = [links = _links](const Ref<VFXView>& wave, const VFXPool::Character&) {
    wave->PlaySound(links->SoundManager);
  };
  // Slightly shorter than the period, so that one wave's visual is over before the next appears.
  _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_vfxName, _period * kVfxShare, hero->GameObjectController,
                                                        {this, sound});
  // Read afresh for each wave: a fast weapon damage of 40 gives 10 at the default coefficient.
  const float damage =
      _damageInRangeOperations->GetParametersDataCollection()->FloatOr(CharacteristicsNames::FastWeaponDMG) *
      _damageCoefficient;
  for (const Ref<Entity>& enemy :
       _damageInRangeOperations->GetEnemiesInRange(PositionOf(hero), _range, entityManager).Enemies)
    _damageInRangeOperations->SetDamage(damage, enemy, hero, entityManager, DamageType::electric, "BoltDamage");
}

}  // namespace torvane
