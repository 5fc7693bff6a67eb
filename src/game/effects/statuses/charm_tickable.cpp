/*
 * Turns one monster to the hero's side for a time, then undoes it. InitEffect names the monster,
 * the first DoAction charms him through CharmTarget and starts Timer, and later steps run it down
 * until DecharmTarget turns him back. _isEffected marks a charm still to be undone; each way out,
 * by time, by the monster's leaving or by OnDestroy, clears it as it reads it, so the undoing runs
 * once. Whatever CharmTarget changes on the monster, DecharmTarget has to reverse.
 */
#include "game/effects/statuses/charm_tickable.h"

#include "engine/async/time.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/collisions/collider_trigger_handler.h"
#include "game/battle/collisions/side_groups.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

TORVANE_TYPE(CharmTickable);

void CharmTickable::Data::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _charmDuration, _killOnDecharm);
  TORVANE_KEYS(archive, "vfx", _vfxName);
}

void CharmTickable::Describe(Archive& archive) {
  TickableEffect::Describe(archive);
  TORVANE_FIELDS(archive, data);
}

// One glow for each enemy, since all of them may be charmed at the same time.
PrewarmData CharmTickable::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  return PrewarmData().WithVfx(data._vfxName, enemyCount);
}

// Only remembers the monster; nothing about him changes before the first DoAction. Timer is left
// alone, because DoAction sets it when the charm takes hold.
void CharmTickable::InitEffect(const Ref<Entity>& entity) {
  _effectedEntity = entity;
  _isEffected = false;
  _vfx = nullptr;
}

void CharmTickable::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  if (_effectedEntity && !entityManager->GetEntityById(_effectedEntity->Id)) return EndWithItsMonster(tickEntity);
  // With no monster CharmTarget returns false, Timer keeps its default 0, and the effect ends in
  // this same step with nothing to undo. The charming step counts against the time too: a duration
  // of 5 and a step of 0.02 leave 4.98. A negative duration, such as the default −10, charms and
  // decharms in one step.
  if (!_isEffected && CharmTarget(_effectedEntity, entityManager)) {
    _isEffected = true;
    Timer = data.CharmDuration();
  }
  // Its end kills in the hero's name, which must not win the room under his fallen body: its time holds until he is
  // raised, as the traps' do.
  if (!_links->LocalDataBase->IsHeroFallen() || _links->AfterBattle()) Timer -= Time::DeltaTime();
  // Tested even while the time is held, so a Timer set to −1 during the charm ends it whether or
  // not the hero is down.
  if (Timer > 0) return;
  if (std::exchange(_isEffected, false)) DecharmTarget(_effectedEntity, entityManager);
  DestroySelf(tickEntity);
}

// Fails only when there is no entity. A monster without a view still changes tag, side group and
// target, and just the collision part is skipped.
bool CharmTickable::CharmTarget(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) {
  if (!entity) return false;
  SetSide(entity, Tag::Ally);
  SideGroups::FollowSide(entity, entityManager);
  if (const Ref<EnemyView> view = EnemyViewOf(entity)) {
    SetTriggerSide(view, InteractableObjectEnum::Ally);
    AddRigidBody(view);
    // Has to follow AddRigidBody, which switches the trigger off; the last write decides.
    if (view->GetCollider()) view->GetCollider()->SetTrigger(true);
  }
  ClearMelee(entity);
  if (MainParamsOf(entity).GetInt(CharacteristicsNames::TargetType))
    MainParamsOf(entity).SetInt(CharacteristicsNames::TargetType, 0);
  Helpers::ResetAllysTarget(entityManager);
  if (entity->GameObjectController) {
    // _vfx may stay empty if nothing is spawned, so it is tested before use here and in
    // DecharmTarget.
    _vfx = _links->GamePool->VFXPool->TrySpawnOnCharacter(data._vfxName, entity->GameObjectController);
    if (_vfx) MoveVFXToCenterForFlyMonster(entity, CharacteristicsComponent::Of(entity));
  }
  return true;
}

// Runs with a null entityManager when called from OnDestroy.
void CharmTickable::DecharmTarget(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) {
  if (!entity) return;
  SetSide(entity, Tag::Enemy);
  SideGroups::FollowSide(entity, entityManager);
  const Ref<EnemyView> view = EnemyViewOf(entity);
  if (view) TurnViewBack(view);
  ClearMelee(entity);
  if (MainParamsOf(entity).GetInt(CharacteristicsNames::TargetType))
    MainParamsOf(entity).SetInt(CharacteristicsNames::TargetType, 1);
  RequestTarget(entity);
  // Comes after the tag is Enemy again, so he falls as an enemy and not as an ally. Without an
  // entityManager he is spared, whatever KillOnDecharm says.
  if (data.KillOnDecharm() && entityManager && view)
    _links->CharacteristicsManager->KillByPlayer(entity, entityManager);
  if (const Ref<VFXView> vfx = std::exchange(_vfx, nullptr)) _links->GamePool->VFXPool->Despawn(data._vfxName, vfx);
}

void CharmTickable::EndWithItsMonster(const Ref<Entity>& tickEntity) {
  // His glow went out with him. His view is his while he fades, and must be on the monsters' side again before the pool
  // hands it on; once it is another's, it is not ours to touch.
  const Ref<EnemyView> view = EnemyViewOf(_effectedEntity);
  // The flag is read first, so it is cleared even when the view is gone or already another's, and
  // a later OnDestroy will not decharm a monster who has left. Only the view is restored: the pool
  // reuses it, while the entity's tag and parameters leave with him.
  if (std::exchange(_isEffected, false) && view && view->state == BaseGameObjectController::State::dead)
    TurnViewBack(view);
  _vfx = nullptr;
  DestroySelf(tickEntity);
}

// RemoveRigidBody switches the trigger on, so it must be switched off after that call, not before.
void CharmTickable::TurnViewBack(const Ref<EnemyView>& view) {
  SetTriggerSide(view, InteractableObjectEnum::Enemy);
  RemoveRigidBody(view);
  if (view->GetCollider()) view->GetCollider()->SetTrigger(false);
}

// The target he holds was chosen for his old side, so a change of tag also asks his AI for a new
// one.
void CharmTickable::SetSide(const Ref<Entity>& entity, Tag tag) {
  if (const auto side = entity->GetComponent<TagComponent>()) side->data.tag = tag;
  RequestTarget(entity);
}

void CharmTickable::RequestTarget(const Ref<Entity>& entity) {
  if (const auto brain = entity->GetComponent<AIComponent>(); brain && brain->AI) brain->AI->IsTargetRequested = true;
}

void CharmTickable::SetTriggerSide(const Ref<EnemyView>& view, InteractableObjectEnum side) {
  if (const auto handler = view->GetComponentInChildren<ColliderTriggerHandler>(true))
    handler->SetOwnerInteractableType(side);
}

void CharmTickable::ClearMelee(const Ref<Entity>& entity) {
  if (const auto melee = entity->GetComponent<MeleeAttackComponent>()) melee->Data.RemoveAll();
}

// The test keeps a view that already has a body from getting a second one.
void CharmTickable::AddRigidBody(const Ref<EnemyView>& view) {
  if (!view->GetComponent<Rigidbody>()) view->GetSceneObject()->AddComponent<Rigidbody>();
  if (view->GetCollider()) view->GetCollider()->SetTrigger(false);
}

void CharmTickable::RemoveRigidBody(const Ref<EnemyView>& view) {
  if (const Ref<Rigidbody> body = view->GetComponent<Rigidbody>()) engine::Destroy(body);
  if (view->GetCollider()) view->GetCollider()->SetTrigger(true);
}

void CharmTickable::MoveVFXToCenterForFlyMonster(const Ref<Entity>& monster,
                                                 const Ref<UnitCharacteristics>& characteristics) const {
  const Ref<EnemyView> view = EnemyViewOf(monster);
  if (!_vfx || !view || !characteristics) return;
  // Comparing with true lets only a definite yes through; a monster not known to fly keeps the
  // glow where it was spawned.
  if (Helpers::IsFlyMonster(_links->MonsterCharacteristicsContainer, characteristics->Id) != true) return;
  _vfx->GetTransform()->SetPosition(HitPointOf(monster));
}

// After a normal end the flag is already down and nothing happens here.
void CharmTickable::OnDestroy() {
  if (std::exchange(_isEffected, false)) DecharmTarget(_effectedEntity, nullptr);
}

}  // namespace torvane
