/*
 * Runs the common step of traps: it reads the contacts gathered in the trap's component, passes
 * them to the enter, action and exit hooks in that order, and then clears the trap away once the
 * room is in its after-battle stage. Derived effects fill in the hooks and use the helpers here to
 * find and hurt those inside. InitTrapEffectParameters has to name the trap's entity first, since
 * a step that cannot find it does nothing.
 */
#include "game/effects/hazards/base_trap_effect.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/traps/trap_component.h"
#include "game/battle/traps/trapped_entity_data.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/damage_type.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/characters/damage/death_dissolver.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/quests/journal/game_event_records.h"
#include "game/run/room_model.h"

namespace torvane {

TrapInteractableObjectEnum BaseTrapEffect::ConvertInteractableObjectEnum(InteractableObjectEnum kind) {
  if (kind == InteractableObjectEnum::Player) return TrapInteractableObjectEnum::Player;
  if (kind == InteractableObjectEnum::Enemy) return TrapInteractableObjectEnum::Enemy;
  return kind == InteractableObjectEnum::Ally ? TrapInteractableObjectEnum::Ally : TrapInteractableObjectEnum::Empty;
}

void BaseTrapEffect::Describe(Archive& archive) {
  TickableEffect::Describe(archive);
  TORVANE_FIELDS(archive, _whoCanActivate, _toWhomItApplies, _disableAfterDissolve, _destroyEffectAfterBattle);
  // The key is written out because it differs from the member's name; assets that use the
  // underscored key depend on it.
  archive.Field("_useDissolveAfterBattle", UseDissolveAfterBattle);
}

void BaseTrapEffect::InitTrapEffectParameters(int trapEntityId) {
  _trapEntityId = trapEntityId;
  // Lets a reused effect dissolve its next trap as well.
  _dissolving = false;
}

void BaseTrapEffect::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  const Ref<Entity> entity = entityManager->GetEntityById(_trapEntityId);
  if (!entity) return;
  const Trap trap{entity, entity->GetComponent<TrapComponent>(), entityManager};
  TrappedEntityData& contacts = trap.component->TrappedEntityData;

  // The count is checked because the list only tells who came since the last step. One who came
  // and left again in between has a count of 0 and gets no OnEnterTrap, though he may still get
  // OnExitTrap below, so an exit hook must cope with a creature it never saw enter.
  for (const int id : contacts.ReadAddedEntities()) {
    if (const Ref<Entity> creature = entityManager->GetEntityById(id); creature && contacts.Get(id) > 0)
      OnEnterTrap(creature, trap);
  }
  contacts.ClearAddedEntities();
  // While the hero lies fallen the fight stands still, and its traps with it: none hurts, strikes or counts on.
  if (!_links->LocalDataBase->IsHeroFallen() || IsAfterBattle()) OnDoAction(trap);
  // OnDoAction may have ended the effect; its contacts and its trap are then no longer this step's
  // business.
  if (IsReleased()) return;
  // One who left and is back by now has a count above 0 and is not reported as gone.
  for (const int id : contacts.ReadRemovedEntities()) {
    if (const Ref<Entity> creature = entityManager->GetEntityById(id); creature && contacts.Get(id) == 0)
      OnExitTrap(creature, trap);
  }
  contacts.ClearRemovedEntities();

  if (!IsAfterBattle()) return;
  // This stage is met again in each later step, so the exchange lets the dissolve start only once.
  if (UseDissolveAfterBattle && !std::exchange(_dissolving, true)) Dissolve(entity);
  if (_destroyEffectAfterBattle) DestroySelf(entity);
}

void BaseTrapEffect::DestroySelf(const Ref<Entity>& trapEntity) {
  // Nobody will be seen to leave it now, so what it does to those inside must end here.
  if (const auto component = trapEntity->GetComponent<TrapComponent>()) {
    // No step hands over an entity manager here, so it is taken from the effect factory.
    const Trap trap{trapEntity, component, _links->EffectFactory->EntityMngr};
    // Inside returns a list of its own, so an exit hook may change the contacts without upsetting
    // this loop. Only the kinds in _toWhomItApplies are told.
    for (const Ref<Entity>& creature : Inside(trap, _toWhomItApplies)) OnExitTrap(creature, trap);
  }
  // Comes last, as the exit hooks still need the trap and its component.
  TickableEffect::DestroySelf(trapEntity);
}

bool BaseTrapEffect::IsAfterBattle() const {
  return _links->LocalDataBase->RoomModel->gameStage == GameStage::AfterBattle;
}

bool BaseTrapEffect::IsInside(int creatureId, const Trap& trap, const Kinds& kinds) {
  const TrapInteractableObjectEnum kind = trap.component->TrappedEntityData.Type().GetOr(creatureId);
  return Contains(kinds, kind);
}

std::vector<Ref<Entity>> BaseTrapEffect::Inside(const Trap& trap, const Kinds& kinds) {
  std::vector<Ref<Entity>> creatures;
  for (const auto& [id, kind] : trap.component->TrappedEntityData.Type()) {
    // A contact can outlive its creature's entity, so ids that no longer resolve are left out.
    if (const Ref<Entity> creature = trap.entities->GetEntityById(id); creature && IsInside(id, trap, kinds))
      creatures.push_back(creature);
  }
  return creatures;
}

// The formula works from the creature's main parameters and its kind as the trap recorded it. If
// it gives no value, there is neither damage nor sound. The damage has no source entity, hence the
// -1.
void BaseTrapEffect::DealTrapDamage(const Ref<Entity>& creature, const Trap& trap, float damagePercent) const {
  const TrapInteractableObjectEnum kind = trap.component->TrappedEntityData.Type().GetOr(creature->Id);
  const std::optional<float> damage =
      DamageFormulas::GetTrapDamage(CharacteristicsComponent::Of(creature)->MainParams, kind, damagePercent);
  if (!damage) return;
  _links->CharacteristicsManager->DealDamage(*damage, creature, -1, trap.entities, Tag::Neutral,
                                             DamageType::normalDamage, DamageLabels::Default, {}, false);
  _links->SoundManager->OneShotSound(SoundsVariables::PlayerBodyHit);
}

void BaseTrapEffect::DisableColliders(const Ref<Entity>& trapEntity) {
  for (const Ref<Collider>& collider : trapEntity->GameObjectController->GetComponentsInChildren<Collider>())
    collider->SetEnabled(false);
}

void BaseTrapEffect::Dissolve(const Ref<Entity>& trapEntity) {
  const Ref<SceneObject> view = trapEntity->GameObjectController->GetSceneObject();
  const auto dissolver = view->GetComponent<DeathDissolver>();
  // With nothing to play, the trap is hidden at once, whatever _disableAfterDissolve says.
  if (!dissolver) return view->SetActive(false);
  // Captures the view and the flag by value and not the effect, which may be destroyed in the same
  // step, well before the dissolve ends. The colliders stay on until then.
  const auto onEnd = [view, hide = _disableAfterDissolve] {
    for (const Ref<Collider>& collider : view->GetComponentsInChildren<Collider>()) collider->SetEnabled(false);
    if (hide) view->SetActive(false);
  };
  dissolver->AsyncDissolveActivation({}, {view, onEnd});
}

void RailTrapEffect::Describe(Archive& archive) {
  BaseTrapEffect::Describe(archive);
  archive.Field("_speed", Speed);
}

}  // namespace torvane
