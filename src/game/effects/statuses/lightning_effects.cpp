/*
 * Strikes enemies with lightning that spreads from one to the next. The shared base looks up the
 * enemy on its tick, hands him to `Strike` if he is still present, and then destroys itself. Three
 * kinds of spread follow: round the struck enemy, hop by hop to the nearest, and in rounds that
 * branch. They run as coroutines, so enemies may die or move between two steps, and each step
 * tests again what it is about to use.
 */
#include "game/effects/statuses/lightning_effects.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/systems/target_searcher.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/damage_type.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

namespace {

// How long a bolt from `ViewVFX` shows; `ElectricEffect` keeps its own bolts for `_linkVFXTime`.
constexpr float kBoltTime = 0.2f;
// Counts the bolts that leave one source, not those of a whole round: two sources may send six.
constexpr size_t kBoltsPerEnemy = 3;
/// Lightning comes with the hits of the hero's weapon, and the looks of one strike still show on every monster around
/// when the next of his volleys land: as many as a weapon has in the air together.
constexpr int kStrikesAtOnce = 4;

/// A bolt is one unit long.
void Stretch(const Ref<VFXView>& bolt, Vector3 start, Vector3 end) {
  const float length = Vector3::Distance(start, end);
  const Ref<Transform> transform = bolt->GetTransform();
  transform->SetPosition(start);
  transform->SetLocalScale({1, 1, length});
  // Two equal points give no direction to turn to, so the bolt keeps the one it has.
  if (length > 0) transform->SetForward(end - start);
}

// A held reference does not prove that the enemy is still in the fight, so his object and his
// entry with the manager are checked as well.
bool IsPresent(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) {
  return enemy && enemy->GameObjectController && entityManager->GetEntityById(enemy->Id);
}

}  // namespace

void LightningEffect::Describe(Archive& archive) {
  StatusEffect::Describe(archive);
  TORVANE_FIELDS(archive, _vfxDuration);
  TORVANE_KEYS(archive, "vfx", _vfxName, _linkVFXName);
}

PrewarmData LightningEffect::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  // Five enemies make 20 of each look.
  const int looks = enemyCount * kStrikesAtOnce;
  return PrewarmData().WithVfx(_vfxName, looks).WithVfx(_linkVFXName, looks);
}

// The enemy comes from the stored id and not from `target`. If he is gone, `IsPresent` turns him
// down in the next call.
void LightningEffect::DoAction(const Ref<Entity>& target, const Ref<EntityManager>& entityManager) {
  DestroyAndDealDamage(entityManager->GetEntityById(_characterEntityId), entityManager);
}

void LightningEffect::DestroyAndDealDamage(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) {
  if (IsPresent(enemy, entityManager)) Strike(enemy, entityManager);
  // Runs whether or not the strike took place, so a vanished enemy does not keep the effect alive.
  // It does not wait for coroutines that `Strike` left running.
  DestroySelf();
}

void LightningEffect::Shock(const Dealer& dealer, const Ref<Entity>& enemy, float damage) const {
  // Damage reduced to zero or below neither hurts nor reports a lightning hit.
  if (damage <= 0) return;
  Hurt(dealer, enemy, damage, GetDamageType(), "BoltDamage");
  Report("Lightning");
}

void LightningEffect::ViewVFX(Vector3 start, Vector3 end) const {
  _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, _vfxDuration, end);
  const Ref<VFXView> bolt = _links->GamePool->VFXPool->TrySpawn(_linkVFXName, start, Quaternion::Identity, nullptr);
  // The pool may yield no bolt; the flash at the end point is already shown, and the damage does
  // not depend on either.
  if (!bolt) return;
  Stretch(bolt, start, end);
  bolt->PlaySound(_links->SoundManager);
  _links->GamePool->VFXPool->DespawnAsync(_linkVFXName, bolt, kBoltTime);
}

TORVANE_TYPE(ElectricEffect);

void ElectricEffect::Describe(Archive& archive) {
  LightningEffect::Describe(archive);
  TORVANE_FIELDS(archive, _damage, _chainDamageCoef, _linkVFXTime, _range);
}

// Searches once and then handles one enemy a frame, in the order found. Bolts join each enemy to
// the one handled before him, not to the struck one, so the first gets none.
Task<> ElectricEffect::AsyncDealAoeDamage(Ref<Entity> struck, Ref<EntityManager> entityManager, Dealer dealer,
                                          float damage) {
  const EnemiesInRange found =
      DamageInRangeOperations::GetByTypeInRange<EnemyView>(PositionOf(struck), _range, entityManager);
  Ref<Entity> previous;
  for (const Ref<Entity>& enemy : found.Enemies) {
    co_await WaitForEndOfFrame();
    // Checked after the wait, since he may have died during it. `previous` then stays on the last
    // enemy hit, and the next bolt starts from him.
    if (!IsPresent(enemy, entityManager)) continue;
    const Vector3 point = HitPointOf(enemy);
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, _vfxDuration, point);
    const Ref<VFXView> bolt =
        EnemyViewOf(previous) ? _links->GamePool->VFXPool->TrySpawn(_linkVFXName, point, Quaternion::Identity, nullptr)
                              : nullptr;
    if (bolt) {
      bolt->PlaySound(_links->SoundManager);
      CheckPosition(bolt, previous, enemy).Forget();
    }
    // With a damage of 20 and a coefficient of 0.5, the struck enemy takes 20 and the others 10
    // each.
    Shock(dealer, enemy, enemy == struck ? damage : damage * _chainDamageCoef);
    previous = enemy;
  }
}

// Keeps the bolt stretched between two moving enemies, and drops it when its time is up, either
// view is gone or they are too far apart. Two enemies on opposite sides of the struck one can be
// further apart than `_range` from the start, and their bolt is then dropped on the first pass.
Task<> ElectricEffect::CheckPosition(Ref<VFXView> bolt, Ref<Entity> owner, Ref<Entity> target) {
  for (float age = 0; age < _linkVFXTime && bolt && EnemyViewOf(owner) && EnemyViewOf(target);
       age += Time::FixedDeltaTime()) {
    const Vector3 start = BodyCentreOf(owner);
    const Vector3 end = BodyCentreOf(target);
    if (Vector3::Distance(start, end) > _range) break;
    Stretch(bolt, start, end);
    co_await WaitForFixedUpdate();
  }
  // Each way out of the loop leads here, so a bolt that still exists goes back to the pool.
  if (bolt) _links->GamePool->VFXPool->Despawn(_linkVFXName, bolt);
}

void JumpingLightningEffect::Describe(Archive& archive) {
  LightningEffect::Describe(archive);
  TORVANE_FIELDS(archive, _nextShellDelay, _nextTargetRange, _countTarget, _damageReduction);
}

TORVANE_TYPE(ChainElectric);

void ChainElectric::Describe(Archive& archive) {
  JumpingLightningEffect::Describe(archive);
  TORVANE_FIELDS(archive, _damage);
}

// Each hop starts where the last enemy stands after the delay, so it follows him if he moved. If
// he has lost his view by then, there is no point to jump from and the chain ends.
Task<> ChainElectric::AsyncDealDamage(Ref<Entity> target, Ref<EntityManager> entityManager, Dealer dealer,
                                      float damage) {
  const Shared<DamageInRangeOperations> operations =
      _links->DamageInRangeOperationsFactory->Create(_links->LocalDataBase->PlayerEntity);
  Vector3 start = BodyCentreOf(_links->LocalDataBase->PlayerEntity);
  OrderedSet<Ref<Entity>> struck;
  for (int hit = 0; hit < _countTarget; ++hit) {
    if (hit > 0) {
      if (!EnemyViewOf(target)) co_return;
      start = BodyCentreOf(target);
      target = GetNextEnemy(*operations, start, struck, entityManager);
      if (!target) co_return;
    }
    struck.insert(target);
    ViewVFX(start, BodyCentreOf(target));
    // The loss grows by the hop and is taken from the first damage: 10 with a reduction of 0.2
    // gives 10, 8, 6. Once it reaches the whole, bolts still jump but no longer hurt.
    Shock(dealer, target, damage * (1 - _damageReduction * static_cast<float>(hit)));
    co_await Delay(_nextShellDelay);
    if (_links->FightStandsStill()) co_return;
  }
}

Ref<Entity> ChainElectric::GetNextEnemy(const DamageInRangeOperations& operations, Vector3 point,
                                        const OrderedSet<Ref<Entity>>& struck,
                                        const Ref<EntityManager>& entityManager) const {
  std::vector<Ref<Entity>> near = operations.GetEnemiesInRange(point, _nextTargetRange, entityManager).Enemies;
  // Leaving out those already struck keeps the chain from jumping back and forth between two
  // enemies.
  std::erase_if(near, [&](const Ref<Entity>& enemy) { return struck.contains(enemy); });
  // `std::ranges::min` must not be given an empty range.
  if (near.empty()) return nullptr;
  return std::ranges::min(near, {},
                          [&](const Ref<Entity>& enemy) { return Vector3::Distance(point, PositionOf(enemy)); });
}

TORVANE_TYPE(StepChainElectric);

void StepChainElectric::Describe(Archive& archive) {
  JumpingLightningEffect::Describe(archive);
  TORVANE_FIELDS(archive, _normalDamage, _electricDamage);
}

void StepChainElectric::Strike(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) {
  const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity;
  // The dealer and the damages are gathered into a value that the coroutines copy, because they
  // run on after `Strike` has returned.
  const Charge charge{GetDealer(), _normalDamage, _electricDamage, _links->DamageInRangeOperationsFactory->Create(hero),
                      entityManager};
  const float reach = charge.operations->GetParametersDataCollection()->FloatOr(CharacteristicsNames::ShellRange);
  // Range and line of sight are measured from the hero for the first target alone; later ones are
  // measured from the enemy that passes the lightning on.
  if (Vector3::Distance(PositionOf(hero), PositionOf(enemy)) > reach ||
      TargetSearcher::IsTargetBehindObstacle(PositionOf(hero), PositionOf(enemy)))
    return;
  DealDamageFromPlayerToEnemiesAsync(charge, enemy).Forget();
}

Task<> StepChainElectric::DealDamageFromPlayerToEnemiesAsync(Charge charge, Ref<Entity> target) {
  ViewVFX(BodyCentreOf(_links->LocalDataBase->PlayerEntity), BodyCentreOf(target));
  DealDamage(charge, target, charge.normalDamage);
  DealDamageOnEnemiesAsync(charge, target).Forget();
  co_return;
}

Task<> StepChainElectric::DealDamageOnEnemiesAsync(Charge charge, Ref<Entity> firstEnemy) {
  float carried = charge.normalDamage;
  OrderedSet<Ref<Entity>> ignored;
  std::vector<Ref<Entity>> current{firstEnemy};
  // Starts at 1 because the hero's own hit was the first step. A round that finds nobody new
  // leaves `current` empty and ends the spread.
  for (int step = 1; step < GetIndexCounter() && !current.empty(); ++step) {
    co_await Delay(_nextShellDelay);
    // It spreads no further once the fight stands still.
    if (_links->FightStandsStill()) co_return;
    const std::vector<Ref<Entity>> struck = ApplyDamageOnEnemies(charge, carried, current, ignored);
    for (const Ref<Entity>& source : std::exchange(current, {})) ignored.insert(source);
    for (const Ref<Entity>& enemy : struck) {
      // Two sources may hit the same enemy in one round, as `ignored` does not change until the
      // round is over. This check lets him into the next round once.
      if (ignored.contains(enemy)) continue;
      ignored.insert(enemy);
      current.push_back(enemy);
    }
  }
}

std::vector<Ref<Entity>> StepChainElectric::ApplyDamageOnEnemies(const Charge& charge, float& carried,
                                                                 const std::vector<Ref<Entity>>& current,
                                                                 const OrderedSet<Ref<Entity>>& ignored) {
  std::vector<Ref<Entity>> struck;
  for (const Ref<Entity>& source : current) {
    // A source that lost its view during the delay passes nothing on, while the others of its
    // round still do.
    if (!EnemyViewOf(source)) continue;
    carried *= _damageReduction;
    const Vector3 point = BodyCentreOf(source);
    for (const Ref<Entity>& enemy : GetNextEnemies(charge, point, ignored)) {
      ViewVFX(point, BodyCentreOf(enemy));
      DealDamage(charge, enemy, carried);
      struck.push_back(enemy);
    }
  }
  return struck;
}

std::vector<Ref<Entity>> StepChainElectric::GetNextEnemies(const Charge& charge, Vector3 point,
                                                           const OrderedSet<Ref<Entity>>& ignored) const {
  std::vector<Ref<Entity>> enemies =
      charge.operations->GetEnemiesInRange(point, _nextTargetRange, charge.entities).Enemies;
  std::erase_if(enemies, [&](const Ref<Entity>& enemy) {
    return ignored.contains(enemy) || TargetSearcher::IsTargetBehindObstacle(point, PositionOf(enemy));
  });
  // Sorts the farthest first, so the cut to three keeps the far ones: of enemies at 1, 2, 4 and 5,
  // those at 5, 4 and 2 remain. Fewer than three are all kept.
  std::ranges::stable_sort(enemies, std::greater(),
                           [&](const Ref<Entity>& enemy) { return Vector3::Distance(point, PositionOf(enemy)); });
  enemies.resize(std::min(enemies.size(), kBoltsPerEnemy));
  return enemies;
}

void StepChainElectric::DealDamage(const Charge& charge, const Ref<Entity>& enemy, float damage) {
  if (damage <= 0) return;
  Shock(charge.dealer, enemy, charge.electricDamage);
  Hurt(charge.dealer, enemy, charge.normalDamage, DamageType::normalDamage, DamageLabels::Default);
}

}  // namespace torvane
