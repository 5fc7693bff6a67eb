/*
 * Lays a trail of timed points behind a character and strikes whoever stands on them once in each
 * period. `SetData` supplies the numbers and `InitEffect` the owner, both before the first
 * `DoAction`. Each tick drops and ages points, while `DamageRound` runs only on the beat of
 * `_damageTimer`. `_slownessEnemies` carries the slowed enemies from round to round, so that each
 * can be released when he leaves the trail or his status ends.
 */
#include "game/effects/hazards/trail_damage_effect.h"

#include "engine/animation/animator.h"
#include "engine/async/time.h"
#include "engine/base/type_registry.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effect_roles.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

TORVANE_TYPE(TrailDamageEffect);

void TrailDamageEffect::Describe(Archive& archive) {
  TickableEffect::Describe(archive);
  // Only the spacing comes from the asset; the rest of the numbers arrive through `SetData`.
  TORVANE_FIELDS(archive, _checkDistance);
}

void TrailDamageEffect::InitEffect(const Ref<Entity>& character) {
  _characterEntity = character;
  // The starting place counts as the last point, so the first one drops only after a full spacing
  // has been walked.
  _prevPos = PositionOf(character).WithY(0);
  _damageInRangeOperations = _links->DamageInRangeOperationsFactory->Create(character);
}

void TrailDamageEffect::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  // When the owner is gone no more points drop, but those already laid live out their time and go
  // on hurting.
  const bool ownerIsHere = bool(entityManager->GetEntityById(_characterEntity->Id));
  if (ownerIsHere) DropPoint();
  for (Point& point : _points) {
    point.LifeTimer -= Time::DeltaTime();
    // The view goes back to the pool before the point is erased, as the point holds the reference
    // to it.
    if (point.LifeTimer <= 0) _links->GamePool->VFXPool->DespawnAsync(_data.VFXName, point.VFXView, 0);
  }
  std::erase_if(_points, [](const Point& point) { return point.LifeTimer <= 0; });

  _damageTimer -= Time::DeltaTime();
  if (_damageTimer > 0) return;
  _damageTimer = _data.Period;
  DamageRound(entityManager);
  // Checked after the round on purpose: a round without points finds nobody, and so lifts the last
  // slowness and statuses before the effect ends. The end can therefore come up to one period
  // after the last point.
  if (!ownerIsHere && _points.empty()) DestroySelf(tickEntity);
}

std::vector<Vector3> TrailDamageEffect::PointsAgainst(const Ref<Entity>& character) const {
  std::vector<Vector3> points;
  if (!_damageInRangeOperations || !_damageInRangeOperations->IsEnemy(character)) return points;
  for (const Point& point : _points) points.push_back(point.Position);
  return points;
}

void TrailDamageEffect::DropPoint() {
  // Height is flattened, so only the distance over the floor counts.
  const Vector3 position = PositionOf(_characterEntity).WithY(0);
  if (Vector3::Distance(position, _prevPos) < Spacing()) return;
  // Moved on even if the pool has no view to give: that spot stays without a point, and the next
  // try comes a full spacing later. A leap of several spacings leaves one point, not a row.
  _prevPos = position;
  if (const Ref<VFXView> view =
          _links->GamePool->VFXPool->TrySpawn(_data.VFXName, position, Quaternion::Identity, nullptr))
    _points.push_back({position, view, _data.LifeTime});
}

void TrailDamageEffect::DamageRound(const Ref<EntityManager>& entityManager) {
  for (const Point& point : _points) {
    for (const Ref<Entity>& enemy :
         _damageInRangeOperations->GetEnemiesInRange(point.Position, Spacing(), entityManager).Enemies) {
      // An enemy standing on two overlapping points is met twice, but his id goes in only once, so
      // the second meeting is skipped.
      if (!_damagedEnemies.insert(enemy->Id).second) continue;
      if (!_data.ElementalEffect) {
        _damageInRangeOperations->SetDamage(_data.Damage, enemy, _characterEntity, entityManager);
      } else if (!_slownessEnemies.contains(enemy->Id)) {
        SetSlowness(enemy, _data.SpeedSlownessPercent);
        _slownessEnemies[enemy->Id] = SetElementalEffect(enemy);
      }
    }
  }

  // A record stays only while its status still runs and its enemy was found in this round. If the
  // status ended by itself, the slowness is lifted here, and a later round can put both on again.
  std::erase_if(_slownessEnemies, [&](const auto& record) {
    const Ref<Entity> statusEntity = entityManager->GetEntityById(record.second);
    if (statusEntity && _damagedEnemies.contains(record.first)) return false;
    if (const Ref<Entity> enemy = entityManager->GetEntityById(record.first)) RemoveSlowness(enemy);
    if (statusEntity) RemoveElementalEffect(statusEntity->GetComponent<TickableEffectComponent>());
    return true;
  });
  // Cleared only now, since the sweep above needs to know who was found.
  _damagedEnemies.clear();
}

// The damage is set before `InitEffect`, and the id is returned in place of the entity because the
// status may end before the trail lets go of it.
int TrailDamageEffect::SetElementalEffect(const Ref<Entity>& enemy) const {
  const Shared<BaseEffect> status = _links->BaseEffectFactory->Create(_data.ElementalEffect);
  if (const auto damaging = status.As<IElementalDamageEffect>()) damaging->SetDamage(_data.ElementalEffectDamage);
  status->InitEffect(enemy);
  return _links->EffectFactory->CreateTickableEntity(status, enemy->Id)->Id;
}

void TrailDamageEffect::RemoveElementalEffect(const Ref<TickableEffectComponent>& component) {
  component->data.baseEffect.Cast<ElementalEffect>()->Remove();
}

// The coefficient is a fraction: with a `MovementSpeed` of 4, 0.25 gives a speed of 3 and an
// animator at 0.75. Working from the parameter and not from the present speed keeps repeated calls
// from adding up, and lets 0 restore full speed.
void TrailDamageEffect::SetSlowness(const Ref<Entity>& enemy, float coefficient) const {
  MainParamsOf(enemy).SetFloat(CharacteristicsNames::FreezeImmuneStateMovementSlowCoef, coefficient);
  const Ref<EnemyView> view = EnemyViewOf(enemy);
  if (!view) return;
  if (view->GetNavMeshAgent())
    view->GetNavMeshAgent()->speed =
        MainParamsOf(enemy).FloatOr(CharacteristicsNames::MovementSpeed) * (1 - coefficient);
  if (view->GetAnimator()) view->GetAnimator()->speed = 1 - coefficient;
}

}  // namespace torvane
