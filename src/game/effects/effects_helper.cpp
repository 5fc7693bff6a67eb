/*
 * Searches the group of effect entities for one that ticks on a given character and has a given
 * type name.
 */
#include "game/effects/effects_helper.h"

#include "game/core/ecs/entity_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/effect_components.h"

namespace torvane {

bool EffectsHelper::TryGetTickable(std::string_view effectTypeName, int characterId,
                                   const Ref<EntityManager>& entityManager, int& tickableEntityId,
                                   Ref<BaseEffect>& effect) {
  for (const Ref<Entity>& entity :
       entityManager->QueryEntities<TickableEffectComponent>(EntityGroupNames::effectEntityGroup)) {
    const TickableEffectComponent::Data& tickable = entity->GetComponent<TickableEffectComponent>()->data;
    if (tickable.characterEntityId != characterId || tickable.baseEffect->EffectTypeName() != effectTypeName) continue;
    // The first match ends the search, so of two such effects on one character the query's order
    // picks.
    tickableEntityId = entity->Id;
    effect = tickable.baseEffect;
    return true;
  }
  // Both outputs are overwritten on a miss, so nothing from an earlier call survives in them.
  tickableEntityId = -1;
  effect = nullptr;
  return false;
}

}  // namespace torvane
