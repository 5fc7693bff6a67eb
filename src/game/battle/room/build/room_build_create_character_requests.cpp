/*
 * Reads a room's spawn points and queues requests for enemies first, then the hero, then his pet
 * at the hero's own cell. CreateCharacterRequests runs that whole sequence, while the two public
 * enemy methods can also add enemies by themselves, filtered by kind and with an owner for
 * summoned ones. Each path ends in AddRequest, which sets the place and hands the request to the
 * factory.
 */
#include "game/battle/room/build/room_build_create_character_requests.h"

#include "engine/base/log.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/save/save_game.h"

namespace torvane {
namespace {

// Puts the cheat's monster at the first spawn point and adds a copy of that point at the end: [A,
// B] with M becomes [M, B, M], both at A's place. The room's own data is changed, so the boss
// health that is worked out from it later counts them too. Without a cheat monster or a spawn
// point, nothing changes.
void AddMobFromCheats(LevelInfoData& levelData) {
  std::vector<EnemySpawnConfig>& enemies = levelData.EnemySpawnPointPositions;
  const std::string monster = VantoricCheat::Get()->AddMobToLevel();
  if (monster.empty() || enemies.empty()) return;
  enemies.front().EnemyTypeName = monster;
  enemies.push_back(enemies.front());
}

}  // namespace

void RoomBuildCreateCharacterRequests::CreateCharacterRequests(const Ref<LevelInfoData>& levelData,
                                                               const Ref<EntityManager>& entityManager) {
  AddMobFromCheats(*levelData);
  // A level that is already completed gets no enemies, but the hero and his pet still come.
  if (!_saveGame->LastLevelComplited()) CreateEnemyRequests(levelData, entityManager, SpawnEnemyType::All);
  CreatePlayerRequest(entityManager, levelData->PlayerSpawnPointPosition);
  CreateAllyRequestNearGridPoint(levelData->PlayerSpawnPointPosition, entityManager);
}

void RoomBuildCreateCharacterRequests::CreateEnemyRequests(const Ref<LevelInfoData>& levelData,
                                                           const Ref<EntityManager>& entityManager,
                                                           SpawnEnemyType spawnType, std::optional<int> ownerId) {
  for (const EnemySpawnConfig& enemy : levelData->EnemySpawnPointPositions)
    CreateEnemySpawnRequest(enemy, entityManager, spawnType, ownerId);
}

void RoomBuildCreateCharacterRequests::CreateEnemySpawnRequest(const EnemySpawnConfig& enemy,
                                                               const Ref<EntityManager>& entityManager,
                                                               SpawnEnemyType spawnType, std::optional<int> ownerId) {
  const std::string& name = enemy.EnemyTypeName;
  // A monster that the pool cannot supply is passed over silently, while one that is missing from
  // the table is logged. Both checks come before EnemyIsBoss looks the name up.
  if (name.empty() || !_gamePool->EnemyViewPool->CanSpawn(name)) return;
  if (!_monsterCharacteristicsContainer->GetById(name)) {
    return LogError("[ROOM BUILD CREATE CHARACTERS] Can't find enemy {} in cfg {}", name,
                    _monsterCharacteristicsContainer->Name());
  }
  const bool isBoss = Helpers::EnemyIsBoss(_monsterCharacteristicsContainer, name);
  // The comparison names the kind to leave out: a boss is skipped for OnlyMobs and a mob for
  // OnlyBoss. All equals neither, so both pass.
  if (spawnType == (isBoss ? SpawnEnemyType::OnlyMobs : SpawnEnemyType::OnlyBoss)) return;

  const auto request = New<EnemySpawningRequestData>();
  request->EnemyTypeName = name;
  request->WaveNumber = enemy.WaveNumber;
  request->SpawnDelay = enemy.SpawnVFXDuration;
  request->SpawnVfxName = enemy.SpawnVfxName;
  // This tests whether an owner was given, not his number, so an owner with id 0 counts.
  if (ownerId) request->SummonedOwnerData = {*ownerId, enemy.WaveNumber};
  AddRequest(entityManager, FactoryTypeEnum::Enemy, request, enemy);
}

void RoomBuildCreateCharacterRequests::CreatePlayerRequest(const Ref<EntityManager>& entityManager,
                                                           const CellConfig& playerSpawn) {
  AddRequest(entityManager, FactoryTypeEnum::Player, New<BaseSpawningRequestData>(), playerSpawn);
}

void RoomBuildCreateCharacterRequests::CreateAllyRequestNearGridPoint(const CellConfig& petGridPoint,
                                                                      const Ref<EntityManager>& entityManager) {
  const Shared<SerializableItem> pet = _inventoryManager->GetWornItemByType(CharacteristicsNames::Pet);
  // With no pet worn, or no view for it in the pool, the room starts without one.
  if (!pet || !_gamePool->AllyViewPool->CanSpawn(pet->Key)) return;
  const auto request = New<AllySpawningRequestData>();
  request->AllyTypeName = pet->Key;
  request->Rarity = pet->Rarity;
  request->Level = pet->Level;
  request->IgnorePathToPlayer = true;
  AddRequest(entityManager, FactoryTypeEnum::Ally, request, petGridPoint);
}

void RoomBuildCreateCharacterRequests::AddRequest(const Ref<EntityManager>& entityManager, FactoryTypeEnum type,
                                                  const Shared<BaseSpawningRequestData>& request,
                                                  const CellConfig& place) {
  // The place is written before the request is handed over, so the factory receives it complete.
  request->Position = place.GetPosition();
  request->Rotation = place.GetRotation();
  _entitySpawningRequestFactory->Request(entityManager, type, request);
}

}  // namespace torvane
