/*
 * Answers which effects run on a character, and which parameters his attack reads. Running effects
 * are found by walking the tick entities and keeping those whose owner id matches and whose effect
 * has not been released, so each search costs a pass over that group. Passives come from the
 * character's own dictionary instead. The parameter readers branch on the tag, then on boss phases
 * or on the spell gun in action.
 */
#include "game/effects/helpers/effects_helper.h"

#include "engine/base/checked.h"
#include "engine/scene/scene_object.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

namespace EffectsHelper {
namespace {

/// The effect that an entity ticks for that character, if it is still running.
Ref<BaseEffect> RunningOn(int characterId, const Entity& tickEntity) {
  // A tick entity can outlast its effect, so a match on the owner is not enough: an empty or
  // released effect counts as not running.
  const auto& [ownerId, effect] = tickEntity.GetComponent<TickableEffectComponent>()->data;
  return ownerId == characterId && effect && !effect->IsReleased() ? effect : nullptr;
}

EntitySet TickEntities(const Ref<EntityManager>& entityManager) {
  return entityManager->QueryEntities<TickableEffectComponent>(EntityGroupNames::effectEntityGroup);
}

}  // namespace

std::optional<TickEffect> TryGetTickable(std::string_view effectTypeName, int characterId,
                                         const Ref<EntityManager>& entityManager) {
  return TryGetTickEffect(characterId, entityManager,
                          [&](const Ref<BaseEffect>& running) { return running->EffectTypeName() == effectTypeName; });
}

// Stops at the first match in the order of the query, so with two matching effects the second is
// not reported. The entity id comes back too, for callers that must act on the ticking entity.
std::optional<TickEffect> TryGetTickEffect(int characterId, const Ref<EntityManager>& entityManager,
                                           const EffectTest& isTargetEffect) {
  for (const Ref<Entity>& entity : TickEntities(entityManager)) {
    const Ref<BaseEffect> effect = RunningOn(characterId, *entity);
    if (effect && isTargetEffect(effect)) return TickEffect{entity->Id, effect};
  }
  return std::nullopt;
}

std::vector<Ref<BaseEffect>> GetTickables(int characterId, const Ref<EntityManager>& entityManager) {
  std::vector<Ref<BaseEffect>> effects;
  for (const Ref<Entity>& entity : TickEntities(entityManager)) {
    if (const Ref<BaseEffect> effect = RunningOn(characterId, *entity)) effects.push_back(effect);
  }
  return effects;
}

// Compares the exact type name, so an effect of a derived class with a name of its own is left
// out. The template of the same name tests the class instead.
std::vector<Ref<BaseEffect>> TryGetTickables(std::string_view effectTypeName, int characterId,
                                             const Ref<EntityManager>& entityManager) {
  std::vector<Ref<BaseEffect>> effects = GetTickables(characterId, entityManager);
  std::erase_if(effects, [&](const auto& effect) { return effect->EffectTypeName() != effectTypeName; });
  return effects;
}

// The statuses are gathered into a list before the first is removed, so a removal that changes the
// tick entities cannot disturb the search.
void RemoveStatuses(int characterId, const Ref<EntityManager>& entityManager) {
  for (const Ref<ElementalEffect>& status : TryGetTickables<ElementalEffect>(characterId, entityManager))
    status->Remove();
}

std::vector<Ref<BaseEffect>> GetPassives(const Ref<Entity>& character) {
  std::vector<Ref<BaseEffect>> effects;
  // The character must have a CharacteristicsComponent. Entries with no entity, no passive
  // component or no effect are passed over, so the result can be shorter than the dictionary.
  for (const auto& [id, entity] : character->GetComponent<CharacteristicsComponent>()->data.effectsDictionary) {
    const auto passive = entity ? entity->GetComponent<PlayerPassiveAbilityComponent>() : nullptr;
    if (passive && passive->data.baseEffect) effects.push_back(passive->data.baseEffect);
  }
  return effects;
}

}  // namespace EffectsHelper

namespace ParametersDataCollectionReader {

Shared<ParametersDataCollection> GetParametersDataCollection(const Ref<Entity>& characterEntity) {
  // An empty entity is treated as Tag::None and ends in the default branch, so callers get null
  // for it as well.
  switch (characterEntity ? TagComponent::Of(characterEntity) : Tag::None) {
    case Tag::Player:
      return GetFromPlayer(characterEntity);
    case Tag::Ally:
    case Tag::Enemy:
      return GetFromMonster(characterEntity);
    default:
      return nullptr;
  }
}

Shared<ParametersDataCollection> GetFromMonster(const Ref<Entity>& characterEntity) {
  const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(characterEntity);
  // Without phases the caller shares the unit's live parameters, and a write through the result
  // changes the unit. With phases he gets a clone, and a write stays in it.
  return unit->PhasesParamsCollection.empty() ? unit->MainParams : unit->MainParams->GetClone();
}

// Null when the hero has no spell gun component, or when the slot in action holds no item.
// Otherwise the result is live: a write reaches the hero's own parameters or the item's.
Shared<ParametersDataCollection> GetFromPlayer(const Ref<Entity>& characterEntity) {
  const Ref<SpellGunComponent> guns = characterEntity->GetComponent<SpellGunComponent>();
  if (!guns) return nullptr;
  if (guns->InActionWith == SpellAction::None) return CharacteristicsComponent::Of(characterEntity)->MainParams;
  // The value of InActionWith serves as the index of the slot, so the slots must stand in the
  // order of SpellAction.
  const Ref<SerializableItem> item = At(guns->SpellGunUsings, static_cast<int>(guns->InActionWith))->SpellGunItem;
  return item ? item->MultiplyParams : nullptr;
}

}  // namespace ParametersDataCollectionReader

Ref<Transform> TransformOf(const Ref<Entity>& entity) { return entity->GameObjectController->GetTransform(); }

Vector3 PositionOf(const Ref<Entity>& entity) { return TransformOf(entity)->Position(); }

void ReturnProjectileView(const BaseEffectHelperLinks& links, std::string_view key, const Ref<VFXView>& view) {
  // The listeners go before the pool takes the view, or a later flight that borrows it could still
  // call them.
  if (const Ref<CollidedVFXView> touching = view.As<CollidedVFXView>()) touching->ClearSubscribe();
  links.GamePool->VFXPool->DespawnAsync(key, view, 0);
}

}  // namespace torvane
