/*
 * Runs a damaging zone from its making to its return to the pool. `OnCreateInFactory` clears what
 * the last use left, so the setters come after it and before `InitEffect`, which reads the numbers
 * and spawns the look. `DoAction` then counts down the life, strikes by way of `DamageAll`,
 * `DamageEnemies` and `Strike`, and ends the zone. `_timer` ties these together: it stays at zero
 * unless the look was spawned properly, and a zone at zero ends in its first tick without a hit.
 */
#include "game/effects/hazards/periodic_damage_area.h"

#include "engine/async/time.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/math_helpers.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

// `TargetPosition` is left out, as it belongs to one use and not to the asset.
void PeriodicDamageArea::Data::Describe(Archive& archive) {
  archive.Fields("_lifeTime, _size", {LifeTime, Size});
  archive.Field("_projectileVFX", ProjectileVfx, {.keyKind = "vfx"});
  archive.Fields("_period, _firstHitInFirstSecond", {Period, FirstHitInFirstSecond});
}

TORVANE_TYPE(PeriodicDamageArea);

void PeriodicDamageArea::Describe(Archive& archive) {
  TickableEffect::Describe(archive);
  TORVANE_FIELDS(archive, data, _useDefaultData);
}

PrewarmData PeriodicDamageArea::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  return PrewarmData().WithVfx(data.ProjectileVfx, enemyCount);
}

// The first call saves the numbers, and later calls put them back: if the asset's `Size` is 1 and
// a thrower made it 3, the next use starts from 1 again.
void PeriodicDamageArea::OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) {
  TickableEffect::OnCreateInFactory(links);
  // A pooled copy lies by its new thrower's numbers, and falls back on its asset's, not on its last thrower's.
  if (_assetData) {
    data = *_assetData;
  } else {
    _assetData = data;
  }
  // A position left over would win over the entity's own in `InitEffect`.
  data.TargetPosition.reset();
  _useCustomDataParams = false;
  ForgetThrower();
}

void PeriodicDamageArea::ForgetThrower() {
  _damageInRangeOperations = nullptr;
  _parametersDataCollection = nullptr;
}

// A number that the parameters lack keeps its present value. The look is sought under
// `PeriodicVFX`, then under `ShellType`, and only then stays as it was.
void PeriodicDamageArea::ReadParameters(const ParametersDataCollection& parameters) {
  data.Size = parameters.FloatOr(CharacteristicsNames::DmgAreaMeters, data.Size);
  data.Period = parameters.FloatOr(CharacteristicsNames::PeriodicFrequency, data.Period);
  data.LifeTime = parameters.FloatOr(CharacteristicsNames::PeriodicTime, data.LifeTime);
  data.ProjectileVfx = parameters.StringOr(CharacteristicsNames::PeriodicVFX,
                                           parameters.StringOr(CharacteristicsNames::ShellType, data.ProjectileVfx));
}

void PeriodicDamageArea::InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) {
  // Custom parameters come first, even when `_useDefaultData` is set, and must have been supplied
  // by then. Otherwise the caster's are read, unless the asset keeps its own.
  if (_useCustomDataParams) {
    ReadParameters(*_parametersDataCollection);
  } else if (_damageInRangeOperations && !_useDefaultData) {
    ReadParameters(*_damageInRangeOperations->GetParametersDataCollection());
  }
  if (!data.TargetPosition && entity) data.TargetPosition = PositionOf(entity);
  // The life is zeroed before the early returns below, so each of them leaves a zone that
  // `DoAction` ends at once.
  _timer = 0;
  _periodicTimer = 0;
  _projectile = nullptr;

  // A zone that cannot be seen does not hurt.
  if (!data.TargetPosition) return;
  _projectile =
      _links->GamePool->VFXPool->TrySpawn(data.ProjectileVfx, *data.TargetPosition, Quaternion::Identity, nullptr);
  if (!_projectile) return;
  _projectile->GetTransform()->SetLocalScale(Vector3::One * data.Size);
  _projectile->PlaySound(_links->SoundManager);
  if (!_projectile.Is<CollidedVFXView>()) return LogError("{} must be CollidedVFXView", data.ProjectileVfx);
  // Set last, since a life above zero tells the other methods that there is a position and a look
  // of the right kind.
  _timer = data.LifeTime;
}

void PeriodicDamageArea::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  if (data.FirstHitInFirstSecond) {
    _timer -= Time::DeltaTime();
    _periodicTimer -= Time::DeltaTime();
    // With a life of 3 and a period of 1, it strikes in the first tick and after about 1 and 2
    // seconds; at 3 the life is spent, and no hit follows.
    if (_timer > Helpers::Eps && _periodicTimer <= 0) {
      DamageAll(entityManager);
      // Adding the period, where setting it would drop the overshoot, keeps the hits in rhythm
      // when ticks are uneven.
      _periodicTimer += data.Period;
    }
  } else if (_periodicTimer += Time::FixedDeltaTime(); _timer > 0 && _periodicTimer >= data.Period) {
    DamageAll(entityManager);
    _periodicTimer = 0;
    _timer -= data.Period;
  }
  if (_timer <= Helpers::Eps) DestroySelf(tickEntity);
}

bool PeriodicDamageArea::Hurts(const Ref<Entity>& character) const {
  return IsShown() && _timer > Helpers::Eps && _damageInRangeOperations && _damageInRangeOperations->IsEnemy(character);
}

void PeriodicDamageArea::DamageAll(const Ref<EntityManager>& entityManager) {
  if (!_damageInRangeOperations) return;
  // The position is there, because `DoAction` gets here only with life left, which `InitEffect`
  // grants only to a placed zone.
  const Vector3 centre = *data.TargetPosition;
  for (const Ref<Entity>& enemy : _damageInRangeOperations->GetEnemiesInRange(centre, data.Size, entityManager).Enemies)
    DamageEnemies(enemy, centre, entityManager);
}

// A subclass can override this to choose other statuses and still deal the hit through `Strike`.
void PeriodicDamageArea::DamageEnemies(const Ref<Entity>& enemy, Vector3 position,
                                       const Ref<EntityManager>& entityManager) {
  Strike(enemy, position, _damageInRangeOperations->SubWeaponReadElementalDamage(), entityManager);
}

// Puts on the statuses first and deals the damage after them; the damage is calculated for each
// enemy apart, not once for the round.
void PeriodicDamageArea::Strike(const Ref<Entity>& enemy, Vector3 position, const ElementalDamageConfig& statuses,
                                const Ref<EntityManager>& entityManager) {
  DamageInRangeOperations& operations = *_damageInRangeOperations;
  if (!operations.IsEnemy(enemy)) return;
  operations.SubWeaponSetElementalDamage(enemy, statuses, WeaponTypeName, entityManager);
  operations.SubWeaponSetDamage(operations.SubWeaponCalculatedDamage(entityManager), enemy, WeaponTypeName,
                                entityManager, position);
}

void PeriodicDamageArea::DestroySelf(const Ref<Entity>& tickEntity) {
  // The view is taken out of the field first, so a second call cannot despawn it twice. It goes
  // back under the name it was spawned by, so `ProjectileVfx` must not change while the zone lies.
  if (const Ref<VFXView> view = std::exchange(_projectile, nullptr))
    _links->GamePool->VFXPool->DespawnAsync(data.ProjectileVfx, view, 0);
  TickableEffect::DestroySelf(tickEntity);
  ForgetThrower();
}

}  // namespace torvane
