/*
 * Keeps the set of counted enemy ids in step with the entity manager's removals, and tells whether
 * the room still holds an enemy or has more to expect.
 */
#include "game/battle/systems/enemy_game_counter_system.h"

#include "game/battle/components/tag_component.h"
#include "game/core/ecs/entity_manager.h"

namespace torvane {

void EnemyGameCounterSystem::Start() {
  // Start drops the former checker and ids, so new ones must be given after it has run.
  _isEnemyExist = nullptr;
  _enemiesIdList.clear();
  EntityManager->EntityRemoved.Subscribe(this, &EnemyGameCounterSystem::RemoveEnemyFromEnemyList);
}

void EnemyGameCounterSystem::Stop() {
  EntityManager->EntityRemoved.Unsubscribe(this, &EnemyGameCounterSystem::RemoveEnemyFromEnemyList);
}

bool EnemyGameCounterSystem::EnemyExistsInRoom() const {
  for (const Ref<Entity>& character :
       EntityManager->QueryEntities<TagComponent>(EntityGroupNames::charactersEntityGroup)) {
    if (HasEnemyId(character->Id)) return true;
  }
  return _isEnemyExist();
}

void EnemyGameCounterSystem::RemoveEnemyFromEnemyList(const Ref<Entity>& enemy) {
  if (enemy->Group == EntityGroupNames::charactersEntityGroup) _enemiesIdList.erase(enemy->Id);
}

}  // namespace torvane
