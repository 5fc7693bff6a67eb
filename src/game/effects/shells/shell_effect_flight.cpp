/*
 * Flies the volley's shells, resolves what they touch and takes them away. A step first settles
 * the shells just fired and those already queued for removal, then ends the volley, bursts its
 * shells or moves them. A hit passes from `HitSomeOne` through `DamageEnemies`, which freezes the
 * numbers in a `Blow`, to `Strike`; ricochet and then piercing decide whether the shell flies on.
 * Shells that end through `AddToRemoveShell` stay in the table until the next settling, so the
 * hooks that run after a hit can still read their elements.
 */
#include "engine/async/waits.h"
#include "engine/base/scope_guard.h"
#include "engine/physics/physics.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/collisions/interactable_object.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/effect_manager.h"
#include "game/effects/loadout/shield_controller.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/system/effect_system.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

namespace {

constexpr float kRayHeight = ShellEffect::GetDefaultVerticalSpawnOffset();
/// Rays reach this much further than they must, so that nothing slips between two of them.
constexpr float kRayMargin = 0.05f;
// Small enough for the overlap query to stand for a test of one point.
constexpr float kPointRadius = 0.01f;
// The size of the fixed buffers that the queries fill: one query yields at most 20 colliders to
// look at.
constexpr int kMaxHits = 20;

void Fade(BulletData& bullet, float share) { bullet.Damage = std::max(bullet.Damage - bullet.Damage * share, 0.f); }

// The normal loses its height first, so that a sloping wall cannot send a level shell up or down.
// A direction of (1, 0, 1) against a normal of (-1, 0, 0) comes back as (-1, 0, 1).
Vector3 Bounced(Vector3 direction, Vector3 normal) { return Vector3::Reflect(direction, normal.WithY(0).Normalized()); }

}  // namespace

/// Everything that a hit needs, so that it can land after its shell, or its whole volley, has gone.
struct ShellEffect::Blow {
  Shared<DamageInRangeOperations> operations;
  std::string weaponTypeName;
  // Where the shell was as the blow was prepared. It is copied, since the view may go back to its
  // pool before the last enemy is struck.
  Vector3 epicentre;
  /// The hero's shells deal this; others deal the two below.
  std::optional<BulletData> bulletData;
  NormalDamageConfig damage;
  // `PrepareBlow` fills this only for a blow without `bulletData`, but `Strike` hands it over for
  // both kinds; the hero's bullets pass it as it was made by default.
  ElementalDamageConfig elemental;
};

LayerMask ShellEffect::GetObstacleLayerMask() const {
  // Looked up at the first call and kept for the rest of the run, as every bouncing shell asks for
  // it in each step.
  static const LayerMask kObstacles = GameConstants::GetObstacleLayerMask();
  return kObstacles;
}

LayerMask ShellEffect::GetCharacterLayerMask() {
  static const LayerMask kCharacters = GameConstants::GetCharacterLayerMask();
  return kCharacters;
}

// Settling comes first, so that a volley whose last shell was queued in the step before finds its
// table empty and ends now. Nothing may touch the volley's state after `DestroySelf`, hence the
// return.
void ShellEffect::UpdateShells() {
  SettleNewAndSpentShells();
  // A caster who has fallen, or whose view has gone to another, fires the rest of his volley no more: it ends with
  // the last shell that he did fire.
  if (Shells().empty() && (_isAllShellsSpawned || !CasterStillFires())) return DestroySelf();
  if (BurstOnceTheFightStops()) return;
  MoveShells();
}

bool ShellEffect::IsSpentMonsterVolley() const {
  return DamageInRange->OwnerTag() == Tag::Enemy && _links->MonstersShellsAreSpent();
}

// The answer is true for any spent volley, even one with no shell in the air, and `UpdateShells`
// then moves nothing. The shells go through `AnnihilationRemoveShell` and not `RemoveShell`, so
// that an overridden removal hook does not run.
bool ShellEffect::BurstOnceTheFightStops() {
  if (!IsSpentMonsterVolley()) return false;
  // Each with its own flash, and none of what its landing would leave: no shards, no blast, no burning ground.
  for (const auto& [view, element] : Shells()) {
    if (!view) continue;
    ShowHitFx(view);
    AnnihilationRemoveShell(view);
  }
  return true;
}

// New shells are checked before the queue is emptied: one that strikes an enemy right in front of
// the hero is queued by that check and removed in the same pass, before it has flown at all. Only
// the hero's shells are checked; for other owners the list is just cleared.
void ShellEffect::SettleNewAndSpentShells() {
  // By index, since hooks may add to both lists.
  if (!Storage.NewShells.empty() && DamageInRange->OwnerTag() == Tag::Player) {
    for (size_t i = 0; i < Storage.NewShells.size(); ++i) CheckNewShells(Ref<ShellView>(Storage.NewShells[i]));
  }
  Storage.NewShells.clear();
  // The size is read again in each round, so a shell that a `RemoveShell` hook queues meanwhile is
  // still taken away in this pass, before the list is cleared.
  for (size_t i = 0; i < Storage.ToDelete.size(); ++i) {
    if (const Ref<ShellView> view = Storage.ToDelete[i]) RemoveShell(view);
  }
  Storage.ToDelete.clear();
}

void ShellEffect::MoveShells() {
  const float step = EffectSystem::GetTimeStep();
  // Resets the pointer however the loop is left, an exception included. A stale one would point to
  // an element that may be gone by the next contact.
  const ScopeGuard landed([this] { _shellInFlight = nullptr; });
  const ShellStorageImpl::Table& shells = Shells();
  for (auto shell = shells.begin(); shell != shells.end(); ++shell) {
    shell.AskAhead();
    ShellElement& element = shell.Current();
    const Ref<ShellView>& view = ShellTable::ViewOf(element);
    if (!view) continue;
    _shellInFlight = &element;
    if (element.CanBounce() && IsShellExist(view)) {
      MoveShellBouncing(view, element);
    } else {
      MoveShellStandard(view, element);
    }
    // Copied after the move, because a bounce may just have turned the shell, and what reads the
    // bullet on a hit should find the direction that it now flies in.
    element.BulletData.Direction = element.MoveDirection;
    // The counter holds the distance left, not a time. At a speed of 20 and a step of 0.02 s a
    // shell uses up 0.4 in each step, so a range of 10 lasts 25 steps.
    element.ShellRangeCounter -= step * element.ShellSpeed;
    if (element.ShellRangeCounter <= 0) RangeOut(view, element);
  }
}

bool ShellEffect::IsHaveBouncing(const Ref<ShellView>& shellView) const {
  const ShellElement* element = Storage.FindLive(shellView);
  return element && element->CanBounce();
}

// `direction` should have a length of one: the move multiplies it by the speed as it is, so a
// longer one would make the shell faster, while its range would still be counted by `ShellSpeed`
// alone.
void ShellEffect::Steer(const Ref<ShellView>& shellView, ShellElement& shellElement, Vector3 direction) {
  shellElement.MoveDirection = direction;
  shellView->GetTransform()->SetForward(direction);
}

void ShellEffect::MoveShellStandard(const Ref<ShellView>& shellView, ShellElement& shellElement) {
  // The shell that the step is moving has its transform at hand in its element.
  Transform& transform = _shellInFlight && ShellTable::ViewOf(*_shellInFlight) == shellView
                             ? *ShellTable::TransformOf(*_shellInFlight)
                             : *shellView->GetTransform();
  // `MoveDirection` is a direction in the world. In the shell's own space, the rotation that
  // `Steer` gave it would be applied to it a second time.
  transform.Translate(shellElement.MoveDirection * (shellElement.ShellSpeed * EffectSystem::GetTimeStep()),
                      Space::World);
}

// Looks ahead by just the way that this step will cover, plus the margin: with a step of 0.4 the
// ray is 0.45 long. The shell turns before it moves, so it leaves along the reflected direction
// instead of entering the wall first.
void ShellEffect::MoveShellBouncing(const Ref<ShellView>& shellView, ShellElement& shellElement) {
  const Vector3 step = shellElement.MoveDirection * (shellElement.ShellSpeed * EffectSystem::GetTimeStep());
  const auto wall = Physics::Raycast(shellView->Position().WithY(kRayHeight), step, step.Magnitude() + kRayMargin,
                                     GetObstacleLayerMask());
  if (wall && ProcessBouncing(shellView))
    Steer(shellView, shellElement, Bounced(shellElement.MoveDirection, wall->normal));
  MoveShellStandard(shellView, shellElement);
}

// A bounce is paid for twice, from the shell's own count and from the one that it shares with
// ricochets: with 3 and 2 left, 2 and 1 remain. Each bounce therefore also leaves fewer ricochets.
bool ShellEffect::ProcessBouncing(const Ref<ShellView>& shellView) {
  if (!IsHaveBouncing(shellView)) return false;
  BulletData& bullet = ElementOf(shellView).BulletData;
  --bullet.BouncingCount;
  --bullet.BouncingAndRicochetCount;
  Fade(bullet, bullet.WallBounceDamageFadingCoefficient);
  return true;
}

void ShellEffect::RangeOut(const Ref<ShellView>& shellView, ShellElement& shellElement) {
  ShowHitFx(shellView);
  AddToRemoveShell(shellView);
}

// A shell starts ahead of its caster, and must not skip what stands between the two.
void ShellEffect::CheckNewShells(const Ref<ShellView>& shellView) {
  // Only volleys with a special position or layout are checked. The table is asked too, since the
  // check of an earlier shell may have removed this one.
  if ((!SpecialShootiShootPosition && !SpecialShootingParams) || !Shells().contains(shellView)) return;
  ShellElement& element = ElementOf(shellView);
  // Level, so that its length is the distance on the ground. A caster at x = 0 whose shell starts
  // at x = 2 gives a gap of 2, and rays of 2.05.
  const Vector3 gap = (element.StartPosition - element.ShellOwnerPosition).WithY(0);
  const Ray ray(element.ShellOwnerPosition.WithY(kRayHeight), gap);
  CheckNewShellForEnemyCollision(shellView, ray, gap);
  CheckNewShellForWallCollision(shellView, ray, gap, element);
}

// Ends at the first enemy found, so this check strikes at most once for each shell. The overlap
// query runs only when the ray has met no enemy.
void ShellEffect::CheckNewShellForEnemyCollision(const Ref<ShellView>& shellView, const Ray& ray,
                                                 Vector3 rayDirection) {
  if (!_entityManager || !IsShellExist(shellView)) return;
  std::array<RaycastHit, kMaxHits> hits;
  const int hitCount = Physics::RaycastAll(ray.origin, ray.direction, hits, rayDirection.Magnitude() + kRayMargin,
                                           GetCharacterLayerMask());
  for (const RaycastHit& hit : std::span(hits).first(hitCount)) {
    if (CheckEnemy(hit.collider)) return HitSomeOne(hit.collider, shellView);
  }
  // A ray does not see a collider that it starts in.
  std::array<Ref<Collider>, kMaxHits> colliders;
  const int overlapCount = Physics::OverlapSphere(ray.origin, kPointRadius, colliders, GetCharacterLayerMask());
  for (const Ref<Collider>& collider : std::span(colliders).first(overlapCount)) {
    if (CheckEnemy(collider)) return HitSomeOne(collider, shellView);
  }
}

// A shell that cannot bounce ends here. One that can is put back at its caster and sent off from
// there, since its planned start may lie beyond the wall.
void ShellEffect::CheckNewShellForWallCollision(const Ref<ShellView>& shellView, const Ray& ray, Vector3 rayDirection,
                                                ShellElement& shellElement) {
  if (!_entityManager || !IsShellExist(shellView)) return;
  const auto wall = Physics::Raycast(ray, rayDirection.Magnitude() + kRayMargin, GetObstacleLayerMask());
  if (!wall) return;
  if (!ProcessBouncing(shellView)) return DestroyByStatic(shellView);
  shellElement.StartPosition = shellElement.ShellOwnerPosition;
  shellView->GetTransform()->SetPosition(shellElement.StartPosition);
  Steer(shellView, shellElement, Bounced(shellElement.MoveDirection, wall->normal));
}

// `Enemy` names only the kind of contact that the view reports. Whether the caster may hurt the
// one touched is asked later, by `CheckEnemy`.
void ShellEffect::OnShellEnterAction(const Ref<Collider>& other, const Ref<ShellView>& shellView,
                                     ShellView::EnterCollisionType enterType) {
  switch (enterType) {
    using enum ShellView::EnterCollisionType;
    case Enemy:
      return OnShellHitSomeOne(other, shellView);
    case Wall:
      return DestroyShellByWall(other, shellView);
    case Obstacle:
      return DestroyShellByObstacle(other, shellView);
    case Shield:
      return OnShieldCollisionEnter(other, shellView);
    case Default:
      return;
  }
}

void ShellEffect::OnShellHitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& shellView) {
  // The room's last monster may have fallen in this step, before its rule has looked and the stage turned.
  if (!_links->InBattle() || IsSpentMonsterVolley()) return HitSomeOneAfterBattle(other, shellView);
  if (PassesOver(other, shellView)) return;
  // A contact that `IsStartHit` claims is not struck here. Hits that the storage holds back land
  // through `CheckPostponedHit`.
  if (!Storage.IsStartHit(shellView, other)) HitSomeOne(other, shellView);
}

void ShellEffect::CheckPostponedHit() {
  if (Storage.PostponedHitSomeone.empty()) return;
  // Whether the volley is spent is asked anew for each hit: the fight may have ended since the
  // contact, or through the hit just before, if that one felled the hero.
  for (const auto& [other, view] : Storage.TakeDueHits())
    IsSpentMonsterVolley() ? HitSomeOneAfterBattle(other, view) : HitSomeOne(other, view);
}

// Deals no damage. The shell flies on past an enemy's view and a fallen hero, and bursts on
// anything else.
void ShellEffect::HitSomeOneAfterBattle(const Ref<Collider>& other, const Ref<ShellView>& shellView) {
  if (!_entityManager || !IsShellExist(shellView)) return;
  const auto owner = PhysicsCollisionCache::TryGetInteractableObjectPair(other->GetSceneObject());
  if (owner && owner->BaseGameObjectController.Is<EnemyView>()) return;
  // A fallen hero is out of the fight, and what was shot at him flies on over his body, rather than burst on it as a
  // blow.
  if (_links->LocalDataBase->IsFallenHero(DamageInRangeOperations::CharacterOf(other, _entityManager))) return;
  ShowHitFx(shellView);
  AddToRemoveShell(shellView);
}

Ref<Entity> ShellEffect::CheckEnemy(const Ref<Collider>& other) const {
  const Ref<Entity> character = DamageInRangeOperations::CharacterOf(other, _entityManager);
  return character && DamageInRange->IsEnemy(character) ? character : nullptr;
}

void ShellEffect::HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& shellView) {
  if (!_entityManager) return;
  // Most of what a crowd's shells touch is no enemy of theirs: that is asked first, and the volley's records after.
  const Ref<Entity> enemy = CheckEnemy(other);
  if (!enemy || !IsShellExist(shellView)) return;
  ShowHitFx(shellView);
  // Read before the damage, which may fell the enemy: the search for the next ricochet target
  // starts from where he stood.
  const Vector3 enemyPosition = PositionOf(enemy);
  DamageEnemies(enemy, shellView);
  // Piercing is asked only when there was no ricochet, so a hit never pays for both. Removal is
  // merely queued, and `AfterHitSomeOne` can still reach the shell's element.
  if (!ProcessRicochet(enemy, enemyPosition, shellView) && !ProcessPiercing(shellView)) AddToRemoveShell(shellView);
  AfterHitSomeOne(enemy, shellView);
}

// Unlike `HitSomeOne`, it spends no ricochet or piercing, never queues the shell and does not call
// `AfterHitSomeOne`.
void ShellEffect::HitAndPass(const Ref<Collider>& other, const Ref<ShellView>& shellView) {
  const Ref<Entity> enemy = TouchedEnemy(other, shellView);
  if (!enemy) return;
  ShowHitFx(shellView);
  DamageEnemies(enemy, shellView);
}

void ShellEffect::DealSpellDamage(const Ref<Entity>& enemy, const Ref<ShellView>& shellView, float factor) {
  if (!enemy) return;
  NormalDamageConfig damage = DamageInRange->SubWeaponCalculatedDamage(_entityManager);
  // Scales a local copy, so the factor holds for this hit alone: a spell damage of 40 with a
  // factor of 0.5 deals 20.
  damage.Damage *= factor;
  DamageInRange->SubWeaponSetDamage(damage, enemy, WeaponTypeName, _entityManager, shellView->Position());
}

std::vector<Ref<Entity>> ShellEffect::EnemiesAround(const Ref<ShellView>& shellView, float radius) const {
  if (!_entityManager) return {};
  return DamageInRange->GetEnemiesInRange(shellView->Position().WithY(0), radius, _entityManager).Enemies;
}

Ref<Entity> ShellEffect::AimedEnemy() const {
  const Ref<AimComponent> aim = DamageInRange->GetAimComponent(_entityManager);
  return aim ? _entityManager->GetEntityById(aim->data.aimEnemyId) : nullptr;
}

// Raises its event once for each blow, not for each enemy, so a blast on five enemies runs the
// handlers a single time. For a hero's bullet the shell must still be in the table, or `ElementOf`
// throws.
ShellEffect::Blow ShellEffect::PrepareBlow(const Ref<ShellView>& shellView) {
  Blow blow{DamageInRange, WeaponTypeName, shellView->Position()};
  if (IsPlayerBullet()) {
    BulletData& bullet = ElementOf(shellView).BulletData;
    _onDealDamageByBulletData.Raise(bullet);
    // Copied after the event, so that the blow carries what the handlers have changed.
    blow.bulletData = bullet;
  } else {
    blow.elemental = DamageInRange->SubWeaponReadElementalDamage();
    blow.damage = DamageInRange->SubWeaponCalculatedDamage(_entityManager);
    // Here the handlers change only this blow's own numbers; the next blow reads them afresh from
    // the operations.
    OnDealDamageByDamageConfig.Raise(blow.damage);
  }
  return blow;
}

void ShellEffect::Strike(const Blow& blow, const Ref<Entity>& enemy) {
  DamageInRangeOperations& operations = *blow.operations;
  operations.SubWeaponSetElementalDamage(enemy, blow.elemental, blow.weaponTypeName, _entityManager);
  // Runs before the main damage, so that the hero's hit effects meet the enemy before that damage
  // can fell him.
  if (operations.OwnerTag() == Tag::Player) {
    const float damage = blow.bulletData ? blow.bulletData->Damage : blow.damage.Damage;
    _links->EffectManager->AcceptPlayerBulletCollisionEffect(enemy, _entityManager, blow.weaponTypeName, damage);
  }
  if (blow.bulletData) {
    operations.MainWeaponSetDamage(*blow.bulletData, enemy, _entityManager, blow.weaponTypeName);
  } else {
    operations.SubWeaponSetDamage(blow.damage, enemy, blow.weaponTypeName, _entityManager, blow.epicentre);
  }
}

void ShellEffect::DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& shellView) {
  if (!enemy) return;
  const Blow blow = PrepareBlow(shellView);
  // The switch sits on the operations, which outlive this blow, so it must be turned off again or
  // later blows would be scaled too. Blows on a group do not turn it on.
  blow.operations->SetUseScaleDamage(true);
  Strike(blow, enemy);
  blow.operations->SetUseScaleDamage(false);
}

void ShellEffect::DamageEnemies(const std::vector<Ref<Entity>>& enemies, const Ref<ShellView>& shellView) {
  if (!enemies.empty()) StrikeInTurn(PrepareBlow(shellView), enemies).Forget();
}

// Both parameters are taken by value, because the coroutine goes on after its caller has returned
// and references would dangle. Three standing enemies are struck in three successive frames; one
// who is passed over costs no frame.
Task<> ShellEffect::StrikeInTurn(Blow blow, std::vector<Ref<Entity>> enemies) {
  for (const Ref<Entity>& enemy : enemies) {
    // One who fell since the shell burst is passed over: the hero's hit passives would act on his corpse.
    if (!DamageInRangeOperations::IsStanding(enemy, _entityManager)) continue;
    Strike(blow, enemy);
    co_await NextFrame();
  }
}

// Needs at least 1 in both counts, and another enemy within `RicochetRange`; the one just struck
// is left out of the search. Without a target nothing is spent, and the shell may still pierce.
bool ShellEffect::ProcessRicochet(const Ref<Entity>& enemyEntity, Vector3 checkPosition,
                                  const Ref<ShellView>& shellView) {
  ShellElement* element = Storage.FindLive(shellView);
  if (!element) return false;
  BulletData& bullet = element->BulletData;
  if (bullet.RicochetCount < 1 || bullet.BouncingAndRicochetCount < 1) return false;
  const Ref<Entity> next =
      DamageInRange->GetEnemiesInRange(checkPosition, bullet.RicochetRange, _entityManager, enemyEntity).Closest;
  if (!next) return false;
  --bullet.RicochetCount;
  --bullet.BouncingAndRicochetCount;
  const float damage = bullet.Damage;
  ModificationsViaProcessRicochet(shellView, next, *element);
  // Undoes whatever the hook did to the damage, so that the fading starts from the value before
  // it: with 80 at first, a hook that sets 200 and a coefficient of 0.25, the shell flies on with
  // 60.
  bullet.Damage = damage;
  Fade(bullet, bullet.RicochetDamageFadingCoefficient);
  return true;
}

void ShellEffect::ModificationsViaProcessRicochet(const Ref<ShellView>& shellView, const Ref<Entity>& closest,
                                                  ShellElement& shellElement) {
  Steer(shellView, shellElement, FlatDirection(shellView->Position(), PositionOf(closest)));
}

bool ShellEffect::ProcessPiercing(const Ref<ShellView>& shellView) {
  ShellElement* element = Storage.FindLive(shellView);
  // `PiercingCount` is only tested and never lowered, so 1 and 5 have the same effect.
  if (!element || element->BulletData.PiercingCount < 1) return false;
  // It pierces any number of characters, at the cost of its ricochets and bounces.
  BulletData& bullet = element->BulletData;
  Fade(bullet, bullet.PiercingDamageFadingCoefficient);
  // These may sink below zero; `ProcessRicochet` takes anything under 1 as none left.
  --bullet.RicochetCount;
  --bullet.BouncingAndRicochetCount;
  return true;
}

// A shell with bounces left is turned by the ray in `MoveShellBouncing`, so its touch of the wall
// must not end it as well.
void ShellEffect::DestroyByStatic(const Ref<ShellView>& shellView) {
  if (!_casterEntity || !_entityManager) return;
  const ShellElement* element = Storage.FindLive(shellView);
  if (!element || element->CanBounce()) return;
  ShowHitFx(shellView);
  AddToRemoveShell(shellView);
}

void ShellEffect::OnShieldCollisionEnter(const Ref<Collider>& other, const Ref<ShellView>& shellView) {
  const auto shield = other->GetComponent<ShieldController>();
  // With the caster or the bearer gone there are no sides to compare: the shield is left alone,
  // and the shell still ends.
  if (const Ref<Entity> bearer = _casterEntity ? _entityManager->GetEntityById(shield->OwnerEntityId()) : nullptr) {
    const Tag bearerSide = TagComponent::Of(bearer);
    const Tag casterSide = TagComponent::Of(_casterEntity);
    if (bearerSide == Tag::Player && casterSide == Tag::Enemy) {
      shield->TryDestroyShield();
    } else if (bearerSide == Tag::Enemy && (casterSide == Tag::Player || casterSide == Tag::Ally)) {
      // The amount is 0: the shell's own damage is not passed on to the bearer.
      _links->CharacteristicsManager->DealDamage(0, bearer, _casterEntity->Id, _entityManager, casterSide,
                                                 DamageType::normalDamage, DamageLabels::IgnoredDamage, {}, false);
    } else {
      // Any other pairing, such as a monster's shell on a monster's shield, lets the shell fly
      // through.
      return;
    }
  }
  AnnihilationRemoveShell(shellView);
  ShowHitFx(shellView);
}

void ShellEffect::RemoveShell(const Ref<ShellView>& shellView) {
  AnnihilationRemoveShell(shellView);
  ShowHitFx(shellView);
}

void ShellEffect::AnnihilationRemoveShell(const Ref<ShellView>& shellView) {
  // Makes a second removal do nothing, as when a shell was queued twice, or was taken away
  // directly while it stood in the queue.
  if (!Shells().contains(shellView)) return;
  const Ref<ShellView> view = shellView;  // the argument may be the table's own key
  // The view is pooled: its events are cut before it goes back, so that a late contact cannot
  // reach this volley.
  view->ResetEvents();
  OnShellDestroy.Raise();
  Storage.RemoveShell(view);
  DespawnShellView(view);
  OnShellDestroy.Clear();
  OnDealDamageByDamageConfig.Clear();
  _onDealDamageByBulletData.Clear();
}

void ShellEffect::DespawnShellView(const Ref<ShellView>& shellView) {
  shellView->DisableAllEmmiters();
  _links->GamePool->ShellViewPool->DespawnByGameObjectAsync(shellView->GetSceneObject(),
                                                            shellView->ShellViewVfx.ShellLifeTime);
}

// The sound plays even when the look has no effect of its own, and the volley's
// `ShellHitSoundName`, if set, goes before the look's sound.
void ShellEffect::HitFx(const Ref<ShellView>& shellView, Vector3 position, Quaternion rotation) {
  const ShellViewVfx& look = shellView->ShellViewVfx;
  if (look.UseHitVfxFromConfig) {
    _links->GamePool->VFXPool->SpawnAndDestroy(look.HitVfx.VfxName, look.HitVfx.LifeTime, position,
                                               look.HitVfx.UsePlanarRotation ? Quaternion::Identity : rotation);
  }
  _links->SoundManager->OneShotSound(ShellHitSoundName.empty() ? look.BulletDieSound : ShellHitSoundName);
}

}  // namespace torvane
