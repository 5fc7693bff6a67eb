/*
 * Builds an AI through the injection container, handing over the characteristics of the character
 * it is for.
 */
#include "game/battle/ai/ai_factory.h"

#include "engine/inject/container.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/components/characteristics_component.h"

namespace torvane {

Shared<MonsterAI> AIFactory::CreateAI(const Ref<CharacteristicsComponent>& characteristics) {
  return _container->Create<MonsterAI>(characteristics);
}

}  // namespace torvane
