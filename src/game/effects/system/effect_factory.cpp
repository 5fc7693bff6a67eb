/*
 * Wraps an effect in a new entity of the effect group and registers it with the entity manager,
 * where the effect system finds it by its component. A passive gets a passive component, plus a
 * tick component if it declares `FixedStep`; an already initialised effect gets the tick component
 * alone, and a bullet hit becomes a short-lived record of ids. Components are attached before
 * `AddEntity`, so the entity enters the manager with its data in place.
 */
#include "game/effects/system/effect_factory.h"

#include "game/battle/components/characteristics_component.h"
#include "game/core/ecs/entity_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/system/effect_components.h"

namespace torvane {

namespace {

Shared<Entity> NewEffectEntity(int id) { return New<Entity>(id, EntityGroupNames::effectEntityGroup); }

}  // namespace

Ref<Entity> EffectFactory::CreateEffect(Shared<BaseEffect> baseEffect, int characterEntityId) {
  const Shared<Entity> entity = NewEffectEntity(EntityMngr->RequestEntityId());
  entity->AddComponent<PlayerPassiveAbilityComponent>()->data = {baseEffect, characterEntityId};
  // Such an entity sits in both queries of the effect system, which initialises it through the
  // passive one before its first tick.
  if (baseEffect->EventTypes.contains(EventType::FixedStep)) {
    entity->AddComponent<TickableEffectComponent>()->data = {characterEntityId, baseEffect};
  }
  EntityMngr->AddEntity(entity);
  const Ref<Entity> owner = EntityMngr->GetEntityById(characterEntityId);
  // The list holds the ability from its granting until `EffectSystem::TakeInAbility` erases it.
  if (const auto characteristics = owner ? owner->GetComponent<CharacteristicsComponent>() : nullptr)
    characteristics->data.abilitiesToTakeIn.push_back(entity);
  return entity;
}

Ref<Entity> EffectFactory::CreateTickableEntity(Shared<BaseEffect> baseEffect, int characterEntityId) {
  const Shared<Entity> entity = NewEffectEntity(EntityMngr->RequestEntityId());
  entity->AddComponent<TickableEffectComponent>()->data = {characterEntityId, std::move(baseEffect)};
  EntityMngr->AddEntity(entity);
  return entity;
}

Ref<Entity> EffectFactory::CreateBulletCollisionEntity(int entityId, int shooterId, int bulletId,
                                                       std::optional<int> colliderId) {
  // The id comes from the caller here, where the other creators request one.
  const Shared<Entity> entity = NewEffectEntity(entityId);
  entity->AddComponent<BulletCollisionEffectComponent>()->data = {shooterId, bulletId, colliderId};
  EntityMngr->AddEntity(entity);
  return entity;
}

void EffectFactory::TickOrRun(const Shared<BaseEffect>& baseEffect, const Ref<Entity>& character) {
  if (baseEffect->EventTypes.contains(EventType::FixedStep)) {
    CreateTickableEntity(baseEffect, character->Id);
  } else {
    baseEffect->DoAction(character, EntityMngr);
  }
}

void EffectFactory::DestroyEntity(int entityId) {
  if (EntityMngr) EntityMngr->RemoveEntity(entityId);
}

}  // namespace torvane
