/*
 * Runs one volley from its first shot to its last shell, and leaves each decision to a behaviour
 * in a slot. InitEffect ties the behaviours to the caster and must come before DoAction, which in
 * each step fires, settles due hits and moves the shells. Contacts come in through
 * OnShellEnterAction, which picks the behaviours by what was touched and by the state of the
 * fight. `Storage` is the shared record of living shells: ending one only marks it there, and
 * UpdateShells removes it later, outside its own loop. When no shell is left and no more will
 * come, the volley ends itself.
 */
#include "game/effects/behaviours/shell_behaviour_container.h"

#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/behaviours/spawn_shells_on_tick_impl.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_system.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

TORVANE_TYPE(ShellBehaviourContainer);

ShellBehaviourContainer::ShellBehaviourContainer() { UseDefaultBehaviours(); }

// Names the same slots as AllBehaviours. A slot added to the class belongs in both.
void ShellBehaviourContainer::Describe(Archive& archive) {
  TickableEffect::Describe(archive);
  TORVANE_FIELDS(archive, _createConfigBehaviour, _configDecoratorBehaviours, _createConfigFirstShellBehaviour,
                 _shellCreateElementBehaviour, _shellCreateViewBehaviour, _tickBehaviours);
  TORVANE_FIELDS(archive, _hitCharacterBehaviours, _hitCharacterAfterBattle, _hitObstacleBehaviours,
                 _hitShieldBehaviours, _hitWallBehaviours, _shellHitFXBehaviours, _damageEnemiesBehaviours);
  TORVANE_FIELDS(archive, _processRicochetBehaviour, _processPiercingBehaviour, _processBouncingBehaviour,
                 _moveShellStandardBehaviour, _moveShellBouncingBehaviour);
  TORVANE_FIELDS(archive, _enemyCollisionChecker, _obstacleCollisionChecker, _shellObstacleCollisionLayerBehaviour,
                 _rangeOutBehaviour, _destroyShellBehaviours);
}

// Gathers every slot in one list of plain objects, whatever its role. Nothing is filtered, so an
// object that fills two slots appears twice.
std::vector<Ref<Object>> ShellBehaviourContainer::AllBehaviours() {
  std::vector<Ref<Object>> all;
  const auto add = [&](const auto&... slots) { (all.push_back(slots.template As<Object>()), ...); };
  const auto addLists = [&](const auto&... lists) { (std::ranges::for_each(lists, add), ...); };
  add(_createConfigBehaviour, _createConfigFirstShellBehaviour, _shellCreateElementBehaviour, _shellCreateViewBehaviour,
      _hitCharacterAfterBattle, _processRicochetBehaviour, _processPiercingBehaviour, _processBouncingBehaviour,
      _moveShellStandardBehaviour, _moveShellBouncingBehaviour, _enemyCollisionChecker, _obstacleCollisionChecker,
      _shellObstacleCollisionLayerBehaviour, _rangeOutBehaviour);
  addLists(_hitCharacterBehaviours, _hitObstacleBehaviours, _hitShieldBehaviours, _hitWallBehaviours,
           _destroyShellBehaviours, _configDecoratorBehaviours, _shellHitFXBehaviours, _damageEnemiesBehaviours,
           _tickBehaviours);
  return all;
}

// No caster is known yet, so whatever depends on one has to wait for InitEffect.
void ShellBehaviourContainer::OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) {
  TickableEffect::OnCreateInFactory(links);
  for (const auto& behaviour : GetBehaviours<IShellInitBehaviour>()) behaviour->OnCreateInFactory(links);
}

void ShellBehaviourContainer::InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) {
  _shellCastOwner = caster;
  _entityManager = entityManager;
  _casterAtStart = VolleyCaster(caster);
  // Kept because UpdateShells needs the list in each step. A tick behaviour added later is not run
  // until the next InitEffect.
  _tickCachedBehaviours = GetBehaviours<IShellTickBehaviour>();
  // Owners are given first, so that a behaviour's own InitEffect can already use its container.
  for (const auto& behaviour : GetBehaviours<IShellInitOwnerBehaviour>()) behaviour->InitOwner(this);
  for (const auto& behaviour : GetBehaviours<IShellInitBehaviour>()) behaviour->InitEffect(caster, entityManager);
}

void ShellBehaviourContainer::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  if (IsReleased()) return;
  // A caster who no longer fires stops only new shells. Those in the air still hit and move below.
  if (CasterStillFires()) {
    // Read once for each use, since DestroySelf empties it. Parameters that change in mid volley
    // do not alter the configuration.
    if (!CurrentShellConfigParams) CreateConfig();
    SpawnStep();
  }
  // Settled before the shells move, so that one ended by such a hit does not fly another step.
  // They take the same way as real contacts and are judged by the same rules.
  for (const auto& [other, view] : Storage.TakeDueHits())
    OnShellEnterAction(other, view, ShellView::EnterCollisionType::Enemy);
  UpdateShells();
}

// Clears all that belongs to one use. A spawner or configuration left behind would make the next
// use take the old volley for its own.
void ShellBehaviourContainer::DestroySelf() {
  TickableEffect::DestroySelf();
  CurrentShellConfigParams = nullptr;
  SpecialShootingParams = nullptr;
  CreateConfigDecoratorDatas.clear();
  _spawnShellsOnTickImpl.reset();
  // Told last, so the configuration and the decorators' records are already gone when they hear of
  // it.
  for (const auto& behaviour : GetBehaviours<IShellDestroyEffectBehaviour>()) behaviour->DestroySelf();
}

// Adds up only what the behaviours ask for. The shells' own views are not counted here.
PrewarmData ShellBehaviourContainer::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  PrewarmData data;
  for (const auto& behaviour : GetBehaviours<IShellPrewarmBehaviour>()) data.AddOtherPrewarm(behaviour, enemyCount);
  return data;
}

const ParametersDataCollection& ShellBehaviourContainer::Parameters() const {
  return *DamageInRange->GetParametersDataCollection();
}

void ShellBehaviourContainer::CreateConfig() {
  CurrentShellConfigParams = _createConfigBehaviour->CreateShellConfig(*this);
  // The decorators run in turn, each on the result of the one before, and may even put another
  // object in place of the configuration.
  for (const auto& decorator : GetBehaviours<IShellCreateConfigDecoratorBehaviour>())
    decorator->ApplyConfigCreationModification(CurrentShellConfigParams, CreateConfigDecoratorDatas);
}

void ShellBehaviourContainer::SpawnStep() {
  // SpecialShootingParams is not made here, so nothing is fired until it has been set.
  if (!CurrentShellConfigParams || !SpecialShootingParams) return;
  // Built at the first shot and then kept, because it knows how much of the volley has been fired.
  if (!_spawnShellsOnTickImpl) {
    _spawnShellsOnTickImpl.emplace(_links, _createConfigFirstShellBehaviour, _shellCreateElementBehaviour,
                                   _shellCreateViewBehaviour, GetBehaviours<IShellElementModifyBehaviour>());
  }
  _spawnShellsOnTickImpl->Tick(_shellCastOwner, *SpecialShootingParams, CurrentShellConfigParams, ShellSoundName);
}

void ShellBehaviourContainer::UpdateShells() {
  // Only the hero's new shells are checked between him and their start. The list is emptied for
  // every side.
  if (DamageInRange->OwnerTag() == Tag::Player) {
    for (const Ref<ShellView>& view : Storage.NewShells) CheckNewShellsForCollisions(view);
  }
  Storage.NewShells.clear();
  // Removed here because taking entries out during the loop over the shells would upset it. A
  // shell that ends in that loop therefore stays listed until the next step.
  for (const Ref<ShellView>& view : Storage.ToDelete) Storage.RemoveShell(view);
  Storage.ToDelete.clear();
  // A volley that its caster fires no more ends with the last shell that he fired.
  const bool allSpawned = _spawnShellsOnTickImpl && _spawnShellsOnTickImpl->IsAllSpawned();
  // Tested after the removal, so that shells already ended do not keep the volley alive. An empty
  // list alone is not enough, as the next shots may still be due.
  if (Shells().empty() && (allSpawned || !CasterStillFires())) return DestroySelf();
  if (BurstOnceTheFightStops()) return;

  for (const auto& [view, shell] : Shells()) {
    // A shell that has ended is still listed until the next removal, and must not be moved or run
    // out of range again.
    if (!view || !Storage.IsShellExist(view)) continue;
    // Chosen anew in each step, because a shell that has spent its last bounce goes over to the
    // standard move.
    if (const auto& mover = shell->CanBounce() ? _moveShellBouncingBehaviour : _moveShellStandardBehaviour)
      mover->MoveShell(view, *shell);
    // Copied after the move, which may have turned the shell.
    shell->BulletData.Direction = shell->MoveDirection;
    // Counts the way flown and not the distance from the start, so bounces do not lengthen it. A
    // range of 5 at a speed of 10 and a step of 0.02 lasts about 25 steps.
    shell->ShellRangeCounter -= shell->ShellSpeed * EffectSystem::GetTimeStep();
    if (shell->ShellRangeCounter <= 0) _rangeOutBehaviour->RangeOut(view, *shell);
  }
  for (const Ref<IShellTickBehaviour>& behaviour : _tickCachedBehaviours) behaviour->Tick();
}

// True for monsters alone: the shells of the hero and his allies are still moved when the fight is
// over.
bool ShellBehaviourContainer::IsSpentMonsterVolley() const {
  return DamageInRange->OwnerTag() == Tag::Enemy && _links->MonstersShellsAreSpent();
}

// Answers true for a spent volley even with no shell to burst, and UpdateShells then skips the
// moves and the tick behaviours.
bool ShellBehaviourContainer::BurstOnceTheFightStops() {
  if (!IsSpentMonsterVolley()) return false;
  // Each with its own flash, and none of what its end would leave: a crystal that lies counts down no more, and
  // bursts into no shards over the won room or the hero's body.
  for (const auto& [view, shell] : Shells()) {
    if (view && Storage.IsShellExist(view)) PutAwayShell(view);
  }
  return true;
}

void ShellBehaviourContainer::CheckNewShellsForCollisions(const Ref<ShellView>& view) {
  ShellElement* shell = Storage.FindLive(view);
  if (!shell) return;
  // Level, like the ray below. A caster at x = 2 with a start point at x = 2.6 gives a gap 0.6
  // long.
  const Vector3 gap = (shell->StartPosition - shell->ShellOwnerPosition).WithY(0);
  const Ray ray(shell->ShellOwnerPosition.WithY(ShellEffect::GetDefaultVerticalSpawnOffset()), gap);
  // Enemies come before walls, so that one standing close in front of a wall is hit before the
  // wall can end the shell.
  _enemyCollisionChecker->CheckCollision(view, ray, gap, *shell);
  _obstacleCollisionChecker->CheckCollision(view, ray, gap, *shell);
}

void ShellBehaviourContainer::OnShellEnterAction(const Ref<Collider>& other, const Ref<ShellView>& view,
                                                 ShellView::EnterCollisionType type) {
  using enum ShellView::EnterCollisionType;
  const auto tell = [&](const List<IShellColliderEnterBehaviour>& behaviours) {
    for (const auto& behaviour : behaviours) behaviour->OnShellEnterAction(other, view, type);
  };
  // Walls, obstacles and shields are answered at every stage. Only contacts with characters depend
  // on the fight.
  if (type == Wall) return tell(_hitWallBehaviours);
  if (type == Obstacle) return tell(_hitObstacleBehaviours);
  if (type == Shield) return tell(_hitShieldBehaviours);
  if (type != Enemy) return;
  // The stage can still be Battle when the last monster has fallen, so a monster's volley needs
  // the second test as well.
  if (_links->InBattle() && !IsSpentMonsterVolley()) {
    if (!Storage.IsStartHit(view, other)) tell(_hitCharacterBehaviours);
  } else if (_hitCharacterAfterBattle) {
    _hitCharacterAfterBattle->OnShellEnterAction(other, view, type);
  }
}

void ShellBehaviourContainer::ShellHitFx(const Ref<ShellView>& view) {
  for (const auto& behaviour : _shellHitFXBehaviours) behaviour->HitFx(view, view->Position(), view->Rotation());
}

void ShellBehaviourContainer::DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) {
  // Each behaviour in the list acts, so two that both deal damage would hurt the enemy twice for
  // one hit.
  for (const auto& behaviour : _damageEnemiesBehaviours) behaviour->DamageEnemies(enemy, view);
}

// The view is taken by value, so that it outlives the caller's reference while the shell is put
// away. A second call for the same shell does nothing.
void ShellBehaviourContainer::DestroyShellView(Ref<ShellView> view) {
  if (!Storage.IsShellExist(view)) return;
  for (const auto& behaviour : _destroyShellBehaviours) behaviour->DestroyShellView(view);
}

// The shell is marked as gone before anyone is told, so that a listener or a late contact cannot
// end it again. The hit is shown while the view still stands at the place of impact.
void ShellBehaviourContainer::PutAwayShell(const Ref<ShellView>& view) {
  Storage.AddToRemoveShell(view);
  view->ResetEvents();
  DestroyShellInvoke();
  ShellHitFx(view);
  view->DisableAllEmmiters();
  // The view goes back only after its ShellLifeTime, with its emitters already off, so what they
  // have left can fade.
  _links->GamePool->ShellViewPool->DespawnByGameObjectAsync(view->GetSceneObject(), view->ShellViewVfx.ShellLifeTime);
}

// Listeners are cleared once called, so whoever wants to hear of a later end must subscribe again.
void ShellBehaviourContainer::DestroyShellInvoke() {
  OnShellDestroy.Raise();
  OnShellDestroy.Clear();
  OnDealDamageByDamageConfig.Clear();
}

// Null stands for anything that is no enemy, be it a thing without a character or one of the
// shell's own side.
Ref<Entity> ShellBehaviourContainer::GetEnemyFromCollider(const Ref<Collider>& other) const {
  const Ref<Entity> character = DamageInRangeOperations::CharacterOf(other, _entityManager);
  return character && DamageInRange->IsEnemy(character) ? character : nullptr;
}

// An ended shell answers false, so no bounce can be spent on it.
bool ShellBehaviourContainer::IsHaveBouncingShell(const Ref<ShellView>& view) const {
  const ShellElement* shell = Storage.FindLive(view);
  return shell && shell->CanBounce();
}

}  // namespace torvane
