/*
 * Carries a character from the killing blow to the return of its view to a pool. DestroyEntity is
 * the way in: KillCharacter runs what the tag calls for, then the character's summons die in turn.
 * Removal has two halves in a fixed order: KillEntity takes the entity out of the room and answers
 * its type name, and KillEntityGo uses that name to finish the view. A death explosion puts a
 * delay between the halves, through coroutines that Stop cancels.
 */
#include "game/run/death/death_system.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/battle/ai/aims/aim_state_view.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/factories/show_damage_factory.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/components/state_components.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/presentation/characters/damage/death_dissolver.h"
#include "game/presentation/characters/rendering/blob_shadow.h"
#include "game/presentation/sound/monster_sounds_controller.h"
#include "game/run/death/player_death.h"
#include "game/run/death/suicide_monsters_in_game_system.h"
#include "game/run/room/game_session_system.h"
#include "game/ui/run/bars/hp_bars_manager.h"

namespace torvane {

namespace {

constexpr float kDeathVfxTime = 3.0f;
constexpr float kExplosionVfxTime = 1.5f;
constexpr char kExplosionIndicator[] = "feedRedAOEScale";

// Without owner data the character was not summoned, and it matches no owner.
bool IsSummonOf(const std::optional<SummonedOwnerStruct>& owner, int ownerId) {
  return owner && owner->OwnerEntityId == ownerId;
}

}  // namespace

void DeathSystem::OnInjected() { OnBossDead.Subscribe(_gameSessionSystem, &GameSessionSystem::OnBossDead); }

void DeathSystem::Stop() {
  // The list is emptied before the first cancel, so a second Stop finds nothing left to cancel.
  for (const Task<>& routine : std::exchange(_coroutines, {})) routine.Cancel();
}

void DeathSystem::DestroyEntity(Ref<Entity> entity) {
  if (!entity) return;
  _suicideMonstersInGameSystem->EnemyKilled(entity);
  KillCharacter(entity);
  KillSummoned(entity->Id);
}

// The tag's own effects come first, while the entity is still in the room. Then a unit with an
// explosion mechanic goes through the two coroutines, and one without is removed at once, except
// for the hero, who is left to PlayerDeath.
void DeathSystem::KillCharacter(const Ref<Entity>& entity) {
  const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(entity);
  const Tag tag = TagComponent::Of(entity);
  if (tag == Tag::Enemy) ProcessEnemyDeath(entity);
  if (tag == Tag::Ally) ProcessAllyDeath(entity);
  if (tag == Tag::Player) _playerDeath->Process();

  if (const std::string mechanic = unit->MechParams->GetByNamePart(CharacteristicsNames::MechAddAfterDeathExplosion);
      !mechanic.empty()) {
    // The unit's own delay and radius win over the game's constants.
    const float delay =
        unit->MainParams->FloatOr(CharacteristicsNames::DeathExplosionDelay, GameConstants::AfterDeathExplosionDelay);
    const float radius =
        unit->MainParams->FloatOr(CharacteristicsNames::DeathExplosionArea, GameConstants::AfterDeathExplosionRange);
    // The explosion reads the character before the removal takes it away.
    _coroutines.push_back(Scheduler->StartCoroutine(
        AfterDeathExplosion(entity, MechParamsCollection::ParseMechParamsWithBracketsParams(mechanic), delay, radius)));
    // Both routines get the same delay: the entity leaves the room as this one starts, while its
    // view stays until the delay has passed.
    _coroutines.push_back(Scheduler->StartCoroutine(RemoveWithDelay(entity, delay)));
  } else if (tag != Tag::Player) {
    const std::string enemyTypeName = KillEntity(entity);
    // Raised after the removal but before the view is put away, so a listener can still reach the
    // view through the entity.
    if (tag == Tag::Enemy) OnEnemyDeathEndProcessed.Raise(entity);
    KillEntityGo(enemyTypeName, entity->GameObjectController);
  }
}

void DeathSystem::ProcessEnemyDeath(const Ref<Entity>& entity) {
  if (_diedBosses.contains(entity->Id)) return FirebaseAnalyticsWrapper::Log("BOSS DIED TWICE! HOW COULD THAT HAPPEN?");
  if (const Ref<MonsterAI> ai = AIComponent::Of(entity)) {
    // The name is the monster's own, which no monster has as the boss type, so nothing is recorded and the guard
    // above stays quiet. By type it would misfire: the set outlives the room, and each room numbers its entities anew.
    if (ai->MonsterTypeName == Helpers::EnemyBossType) _diedBosses.insert(entity->Id);
    _monsterSoundController->PlayStateSound(ai->MonsterTypeName, MonsterSoundStates::Death,
                                            MonsterMechParam::NonePhaseIndex);
    ai->Deinit();
  }
  if (const Ref<EnemyView> view = entity->GameObjectController.As<EnemyView>()) {
    view->EnableNavMeshAndSetActiveTarget(false);
    // The agent ends up enabled, whatever the call above did to it. If the view dissolves, the
    // leaveNavMesh callback in KillEntityGo switches it off.
    if (view->GetNavMeshAgent()) view->GetNavMeshAgent()->SetEnabled(true);
  }
  AnnounceDeath(entity);
}

void DeathSystem::ProcessAllyDeath(const Ref<Entity>& entity) {
  if (const Ref<MonsterAI> ai = AIComponent::Of(entity)) ai->Deinit();
  if (const Ref<AllyView> view = entity->GameObjectController.As<AllyView>()) view->EnablePhysicalCollisions(false);
  AnnounceDeath(entity);
}

void DeathSystem::AnnounceDeath(const Ref<Entity>& entity) {
  _gamePool->VFXPool->SpawnAndDestroy(DeathVFXName, kDeathVfxTime, PositionOf(entity));
  // Listeners run before KillEntity, so they still find the entity in the room.
  if (const auto listeners = entity->GetComponent<OnDieEventComponent>()) listeners->InvokeOnDieEvent();
}

// Works through DestroyEntity, so a chain of summons falls as a whole: if 1 summoned 2 and 2
// summoned 3, killing 1 destroys 2, and that call destroys 3.
void DeathSystem::KillSummoned(int ownerId) {
  for (const Ref<Entity>& character :
       EntityManager->QueryEntities<CharacteristicsComponent>(EntityGroupNames::charactersEntityGroup)) {
    if (IsSummonOf(character->GetComponent<CharacteristicsComponent>()->data.SummonedOwnerData, ownerId))
      DestroyEntity(character);
  }
  // Summons still waiting to spawn have no character to kill. Their requests are dropped, or they
  // would appear after their owner's death.
  for (const Ref<Entity>& request :
       EntityManager->QueryEntities<EntitySpawningRequestComponent>(EntityGroupNames::SpawningRequestGroup)) {
    if (IsSummonOf(request->GetComponent<EntitySpawningRequestComponent>()->Data->SummonedOwnerData, ownerId))
      EntityManager->RemoveEntity(request->Id);
  }
}

std::string DeathSystem::KillEntity(const Ref<Entity>& entity) {
  const Ref<BaseGameObjectController> view = entity->GameObjectController;
  _hpBarsManager->RemoveView(entity);
  if (const Ref<IAnimator> animated = view.As<IAnimator>(); animated && animated->GetAnimator()) {
    // A disabled animator would not play the death trigger set next.
    animated->GetAnimator()->SetEnabled(true);
    Helpers::SetAnimatorTriggerAndResetOther(animated, AnimationTriggerNames::Death);
  }
  view->state = BaseGameObjectController::State::dead;
  EntityManager->RemoveEntity(entity->Id);

  // The type is read from the view, not the entity, so it can still be had after the removal. A
  // view without the component gives an empty name.
  const Ref<EnemyTypeComponent> enemyType = view->GetComponent<EnemyTypeComponent>();
  if (const Ref<EnemyView> enemy = view.As<EnemyView>()) enemy->OnDeath.Raise();
  return enemyType ? enemyType->EnemyTypeName : "";
}

void DeathSystem::KillEntityGo(const std::string& enemyTypeName, const Ref<BaseGameObjectController>& view) {
  const Ref<EnemyView> enemy = view.As<EnemyView>();
  // An enemy's view hands over its own dissolver; on other views it is looked up as a component.
  const Ref<DeathDissolver> dissolver = enemy ? enemy->GetDeathDissolver() : view->GetComponent<DeathDissolver>();
  // A type for which the lookup has no answer counts as a walker and is not moved down.
  if (enemy && Helpers::IsFlyMonster(_monsterCharacteristicsContainer, enemyTypeName).value_or(false))
    enemy->MoveDown();
  if (const Ref<IDeathCharacter> character = view.As<IDeathCharacter>()) character->DeathStart();

  if (dissolver) {
    if (const auto shadowed = view.As<IHaveBlobShadow>(); shadowed && shadowed->GetBlobShadowInfo())
      shadowed->GetBlobShadowInfo()->SetVisibility(false);
    const Action<> leaveNavMesh(this, [walker = view.As<INavMeshAgent>()] {
      if (walker && walker->GetNavMeshAgent()) walker->GetNavMeshAgent()->SetEnabled(false);
    });
    // A room that ends mid-dissolve takes the view back itself, and the dissolve finishes as it is put away: the
    // room's end must not hand it back a second time.
    dissolver->AsyncDissolveActivation(leaveNavMesh, {EntityManager->RoomScope, [this, view] { DespawnView(view); }});
  } else {
    DespawnView(view);
  }
  if (Helpers::EnemyIsBoss(_monsterCharacteristicsContainer, enemyTypeName)) {
    // With a dissolver the wait is its own delay. Without one the view has already been put away,
    // and the constant is passed instead.
    OnBossDead.Raise(dissolver ? dissolver->GetDelayToDestroy() : GameConstants::DelayTimeBeforeDisappear);
  }
}

void DeathSystem::DespawnView(const Ref<BaseGameObjectController>& view) {
  // The view does not say which pool it came from: the enemy pool is tried first, and the ally
  // pool only if that one refuses it.
  if (view && !_gamePool->EnemyViewPool->TryDespawnByGameObject(view->GetSceneObject()))
    _gamePool->AllyViewPool->TryDespawnByGameObject(view->GetSceneObject());
}

Task<> DeathSystem::RemoveWithDelay(Ref<Entity> entity, float delay) {
  const std::string enemyTypeName = KillEntity(entity);
  co_await Delay(delay);
  OnEnemyDeathEndProcessed.Raise(entity);
  KillEntityGo(enemyTypeName, entity->GameObjectController);
}

Task<> DeathSystem::AfterDeathExplosion(Ref<Entity> entity, std::vector<std::string> effectNames, float delay,
                                        float radius) {
  // Place and damage operations are taken before the first wait, as RemoveWithDelay removes the
  // entity meanwhile. The circle, the countdown and the blast all use this one position.
  const Vector3 position = PositionOf(entity);
  const Shared<DamageInRangeOperations> operations = _damageInRangeOperationsFactory->Create(entity);

  if (const Ref<BaseAimStateView> indicator = _gamePool->AimStateViewPool->TrySpawn(kExplosionIndicator)) {
    const Ref<IAimCircleView> circle = indicator.As<IAimCircleView>();
    if (circle) {
      circle->UpdateAim(position, radius);
      circle->SetTime(delay);
      // The cheat hides only the circle; the countdown and the blast still follow.
      indicator->GetSceneObject()->SetActive(!VantoricCheat::Get()->HideEnemyIndicators());
      co_await ShowCountdown(position, delay);
    }
    _gamePool->AimStateViewPool->TryDespawnByGameObject(indicator->GetSceneObject());
    if (!circle) co_return;
  }

  // Targets are gathered after the countdown, so whoever has left the radius by then is spared.
  const std::vector<Ref<Entity>> targets = operations->GetEnemiesInRange(position, radius, EntityManager).Enemies;
  NormalDamageConfig damage = operations->SubWeaponCalculatedDamage(EntityManager);
  // When the computed damage is zero or less, the unit's touch damage is dealt instead.
  if (damage.Damage <= 0)
    damage.Damage = CharacteristicsComponent::Of(entity)->MainParams->FloatOr(CharacteristicsNames::TouchDMG);
  for (const Ref<Entity>& target : targets) operations->SubWeaponSetDamage(damage, target, "", EntityManager, position);
  for (const std::string& effect : effectNames)
    _gamePool->VFXPool->SpawnAndDestroy(effect, kExplosionVfxTime, position);
}

// Shows one number for each whole second and waits out the rest silently. For 2.25 seconds it
// shows 2, then 1, a second apart, and then waits the last 0.25.
Task<> DeathSystem::ShowCountdown(Vector3 position, float seconds) {
  for (; seconds >= 1; seconds -= 1) {
    _showDamageFactory->CreateIntDamage(position, RoundToInt(seconds), "Timer");
    co_await Delay(1.0f);
  }
  // Without this wait a fractional delay would end early, out of step with RemoveWithDelay, which
  // waits the full time.
  if (seconds > 0) co_await Delay(seconds);
}

}  // namespace torvane
