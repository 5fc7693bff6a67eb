/*
 * Runs a ring that widens round a point and puts the configured status on each enemy it meets.
 * `DoAction` is the clock: it waits out the delay, starts a wave once `_timer` is below zero,
 * grows the one under way and counts down to the next. `_effectTimer` holds a value just while a
 * wave grows, and `_damagedEntity` remembers whom that wave has met.
 */
#include "game/effects/statuses/elemental_wave_effect.h"

#include "engine/async/time.h"
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/run_enums.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effect_roles.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

TORVANE_TYPE(ElementalWaveEffect);

void ElementalWaveEffect::Describe(Archive& archive) {
  TickableEffect::Describe(archive);
  TORVANE_FIELDS(archive, _damageCoef, _period, _range, _speed, _elementalEffect, _vfxDuration);
  TORVANE_KEYS(archive, "sound", _activationSound);
  TORVANE_KEYS(archive, "vfx", _vfxName);
}

PrewarmData ElementalWaveEffect::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  return PrewarmData::ForEffect(_elementalEffect, enemyCount).WithVfx(_vfxName, enemyCount);
}

// Leaves what `SetData` stored alone but clears the delay, so `SetDelay` must come after it. By
// default a wave takes 6 / 3 = 2 seconds to reach its full range.
void ElementalWaveEffect::InitEffect(const Ref<Entity>& hero) {
  _timer = 0;
  // A copy back from the pool may have gone there before its turn came: a wait is set afresh for each use.
  _delay = 0;
  _effectTimer.reset();
  _effectTimerMax = _range / _speed;
  _damageInRangeOperations = _links->DamageInRangeOperationsFactory->Create(hero);
}

void ElementalWaveEffect::SetData(Vector3 position, bool isNonPeriodically, std::optional<float> damage) {
  _effectPosition = position;
  _isNonPeriodically = isNonPeriodically;
  _damage = damage;
}

float ElementalWaveEffect::GetDamage() const {
  return ForceFormulas::PlayerForce(_links->LocalDataBase->PlayerCharacteristics()) * _damageCoef;
}

void ElementalWaveEffect::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  // The delay and the timers stand still on this return, so a wave halfway out later goes on from
  // the same radius.
  if (!_links->InBattle() || _links->LocalDataBase->LevelModel()->GetLevelType() == LevelType::NPC) return;
  if (_delay > 0) {
    _delay -= Time::DeltaTime();
    return;
  }
  if (_timer < 0) BeginWave();
  if (_effectTimer) {
    ReachEnemies(entityManager);
    // `ReachEnemies` empties `_effectTimer` at the full range, which is how a single wave is known
    // to be over.
    if (!_effectTimer && _isNonPeriodically) return DestroySelf(tickEntity);
  }
  _timer -= Time::DeltaTime();
  OnUpdateTimer.Raise(1 - _timer / _period);
}

void ElementalWaveEffect::BeginWave() {
  OnAbilityWorked.Raise();
  // Adding the period, instead of setting it, keeps the overshoot: -0.02 becomes 5.98, so the
  // waves do not drift.
  _timer += _period;
  if (_effectPosition == Vector3{}) _effectPosition = PositionOf(_links->LocalDataBase->PlayerEntity);
  if (!_activationSound.empty()) _links->SoundManager->OneShotSound(_activationSound);
  _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, _vfxDuration, _effectPosition);
  _damagedEntity.clear();
  _effectTimer = 0;
}

void ElementalWaveEffect::ReachEnemies(const Ref<EntityManager>& entityManager) {
  // With a range of 6 and 2 seconds to grow, an age of 1 second gives a radius of 3.
  const float radius = std::clamp(_range * *_effectTimer / _effectTimerMax, 0.f, _range);
  for (const Ref<Entity>& enemy :
       _damageInRangeOperations->GetEnemiesInRange(_effectPosition, radius, entityManager).Enemies) {
    if (_damagedEntity.contains(enemy)) continue;
    // Noted before the check below, so an enemy who ignores bad effects is not asked again by this
    // wave.
    _damagedEntity.insert(enemy);
    if (!IgnoresBadEffects(enemy)) GiveStatus(enemy);
  }
  *_effectTimer += Time::DeltaTime();
  if (*_effectTimer < _effectTimerMax) return;
  _effectTimer.reset();
  // A place from `SetData` serves one wave; the next starts where the hero then stands.
  _effectPosition = {};
}

void ElementalWaveEffect::GiveStatus(const Ref<Entity>& enemy) const {
  const auto status = _links->BaseEffectFactory->Create<ElementalEffect>(_elementalEffect);
  status->InitEffect(enemy);
  status->AttackerId = _links->LocalDataBase->PlayerEntity->Id;
  // A given damage of zero counts as given. Otherwise the hero's force is read now, as the status
  // is handed out.
  if (const auto damaging = status.As<IElementalDamageEffect>()) damaging->SetDamage(_damage ? *_damage : GetDamage());
  _links->EffectFactory->TickOrRun(status, enemy);
}

}  // namespace torvane
