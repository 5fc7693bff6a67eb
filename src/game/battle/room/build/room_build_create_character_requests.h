/*
 * Declares the builder that turns spawn points into requests, and the filter by which a caller
 * asks for bosses, mobs or both.
 */
#pragma once

#include "game/battle/components/spawning_request.h"
#include "game/battle/room/levels/level_info_data.h"

namespace torvane {

class EntityManager;
class GamePool;
class InventoryManager;
class MonsterCharacteristicsContainer;
class SaveGame;

// An enemy counts as a boss by its entry in the monster table, not by anything in its spawn point.
enum class SpawnEnemyType { All, OnlyMobs, OnlyBoss };

/// Turns a room's data into the spawn requests of its enemies, the hero and his pet.
class RoomBuildCreateCharacterRequests : public Object {
 public:
  void CreateCharacterRequests(const Ref<LevelInfoData>& levelData, const Ref<EntityManager>& entityManager);
  // Give ownerId for summoned enemies; without it, the requests carry no owner data.
  void CreateEnemyRequests(const Ref<LevelInfoData>& levelData, const Ref<EntityManager>& entityManager,
                           SpawnEnemyType spawnType, std::optional<int> ownerId = {});
  // Adds nothing when the name is empty, the pool cannot supply it, the table lacks it or the
  // filter leaves it out.
  void CreateEnemySpawnRequest(const EnemySpawnConfig& enemy, const Ref<EntityManager>& entityManager,
                               SpawnEnemyType spawnType, std::optional<int> ownerId = {});

 private:
  void CreatePlayerRequest(const Ref<EntityManager>& entityManager, const CellConfig& playerSpawn);
  void CreateAllyRequestNearGridPoint(const CellConfig& petGridPoint, const Ref<EntityManager>& entityManager);
  // Overwrites the request's position and rotation with those of the place.
  void AddRequest(const Ref<EntityManager>& entityManager, FactoryTypeEnum type,
                  const Shared<BaseSpawningRequestData>& request, const CellConfig& place);

  Inject<EntitySpawningRequestFactory> _entitySpawningRequestFactory;
  Inject<SaveGame> _saveGame;
  Inject<InventoryManager> _inventoryManager;
  Inject<GamePool> _gamePool;
  Inject<MonsterCharacteristicsContainer> _monsterCharacteristicsContainer;
};

}  // namespace torvane
