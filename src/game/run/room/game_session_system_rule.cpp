/*
 * Polls once a frame until the room holds no enemy and expects none; a room that is already empty
 * ends at once, without waiting a frame.
 */
#include "game/run/room/game_session_system_rule.h"

#include "engine/async/waits.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/systems/enemy_game_counter_system.h"
#include "game/battle/systems/spawning_system.h"
#include "game/core/ecs/entity_manager.h"

namespace torvane {

Task<> DefaultGameSessionSystemRule::ExecuteGame(Ref<EntityManager> entityManager) {
  while (!IsDoneGame(entityManager)) co_await NextFrame();
}

bool DefaultGameSessionSystemRule::HaveEnemiesInRoom(const Ref<EntityManager>& entityManager) const {
  for (const Ref<Entity>& character :
       entityManager->QueryEntities<TagComponent>(EntityGroupNames::charactersEntityGroup)) {
    const Tag tag = TagComponent::Of(character);
    if (tag == Tag::Enemy || (tag == Tag::Ally && character->GameObjectController.Is<EnemyView>())) return true;
  }
  // Having no enemy among the characters is not enough: a spawn request still waiting, or an enemy
  // that the counter still knows of, keeps the room uncleared.
  return _spawningSystem->HaveSpawnEnemyRequests() || _enemyGameCounterSystem->EnemyExistsInRoom();
}

}  // namespace torvane
