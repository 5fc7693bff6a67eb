/*
 * Builds a room's obstacles from its level data. The obstacle types are first prewarmed in the
 * pool; then an object for each entry is taken from the pool or, failing that, loaded directly,
 * placed under the parent and, if its type has an effect, given an entity. Objects loaded directly
 * are kept in `_unpooled` until DestroyUnpooled removes them.
 */
#include "game/battle/room/obstacles/room_obstacles.h"

#include "engine/base/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/scene_object.h"
#include "game/battle/components/obstacle_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/room/obstacles/obstacle_prefabs_config.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/random_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/prefabs_config.h"
#include "game/effects/base_effect.h"
#include "game/effects/hazards/obstacle_effect_config.h"

namespace torvane {
Shared<Entity> ObstacleFactory::Create(int entityId) const {
  auto entity = New<Entity>(entityId, EntityGroupNames::Obstacle);
  entity->AddComponent<ObstacleComponent>();
  return entity;
}

Task<std::vector<Ref<SceneObject>>> RoomObstacles::GenerateNewObstacle(Shared<LevelInfoData> levelData,
                                                                       Ref<Transform> parent) {
  co_await PrewarmObstaclesToGamePool(levelData);
  std::vector<Ref<SceneObject>> obstacles;
  // Walked as a copy, which nothing can change while an obstacle loads.
  const std::vector<ObstacleSpawnConfig> entries = levelData->ObstacleElements;
  for (const ObstacleSpawnConfig& entry : entries) {
    if (entry.ObstacleTypeName.empty()) continue;
    const Ref<SceneObject> obstacle = co_await Take(entry.ObstacleTypeName, levelData->EnvironmentType);
    // An obstacle that cannot be had is left out, so the result may be shorter than the entries
    // and its indices need not match theirs.
    if (!obstacle) continue;
    obstacle->GetTransform()->SetParent(parent);
    obstacle->GetTransform()->SetPositionAndRotation(
        entry.GetPosition() + Helpers::GetRandomVector3(GameConstants::ObstacleRandomPositionThreshold),
        entry.GetRotation());
    obstacle->SetActive(true);
    ApplyEcsToObstacle(entry, obstacle);
    obstacles.push_back(obstacle);
  }
  co_return obstacles;
}

Task<> RoomObstacles::PrewarmObstaclesToGamePool(Shared<LevelInfoData> levelData) {
  // Counting by type lets the pool prepare enough at once: three entries of fence_1x2 and one of
  // stump_2x2 prewarm 3 and 1.
  OrderedMap<std::string, int> counts;
  for (const ObstacleSpawnConfig& entry : levelData->ObstacleElements) {
    if (!entry.ObstacleTypeName.empty()) ++counts[entry.ObstacleTypeName];
  }
  // The first failure ends the prewarming of the types still left, but not the build: Take loads
  // the prefab itself when the pool has nothing to give.
  try {
    for (const auto& [key, count] : counts) {
      const AssetReference prefab =
          _prefabsConfig->ObstaclePrefabsConfig->GetAssetRefByKeyEnv(key, levelData->EnvironmentType);
      co_await _gamePool->ObstaclePool->Prewarm(key, prefab, count, true);
    }
  } catch (const std::exception& error) {
    LogError("[ROOM BUILD] Prewarm obstacles failed: {}", DescribeException(error));
  }
}

// The key is taken by value so that the coroutine still owns it after a suspension, when the
// caller's string could be gone.
Task<Ref<SceneObject>> RoomObstacles::Take(std::string key, EnvironmentType environment) {
  if (const Ref<ObstacleTypeComponent> pooled = _gamePool->ObstaclePool->TrySpawn(key))
    co_return pooled->GetSceneObject();
  const AssetReference prefab = _prefabsConfig->ObstaclePrefabsConfig->GetAssetRefByKeyEnv(key, environment);
  if (prefab.IsEmpty()) co_return nullptr;
  const auto handle = prefab.InstantiateAsync();
  const Ref<SceneObject> obstacle = co_await AddressablesUtils::SafeAwait(handle);
  if (!obstacle)
    FirebaseAnalyticsWrapper::LogError(fmt::format("[ROOM BUILD] Failed loading obstacle from AA: {}, exception {}",
                                                   key, handle.OperationException()));
  // No pool will take it back, so it goes with the room.
  if (obstacle) _unpooled.push_back(obstacle);
  co_return obstacle;
}

void RoomObstacles::DestroyUnpooled() {
  // The exchange empties the member first, so a second call finds nothing to destroy.
  for (const Ref<SceneObject>& obstacle : std::exchange(_unpooled, {})) Destroy(obstacle);
}

void RoomObstacles::ApplyEcsToObstacle(const ObstacleSpawnConfig& cfg, const Ref<SceneObject>& obstacleGo) {
  // Only types with a configured effect become entities; the rest stay plain scene objects.
  if (!_prefabsConfig->ObstacleEffectsConfig->TryGetEffect(cfg.ObstacleTypeName)) return;
  EntityManager& entities = *_obstacleFactory->EntityMngr;
  const Shared<Entity> entity = _obstacleFactory->Create(entities.RequestEntityId());
  entity->GetComponent<ObstacleComponent>()->ObstacleType = cfg.ObstacleTypeName;
  // A controller already on the object is reused, and its id is overwritten to point at the new
  // entity.
  entity->GameObjectController = obstacleGo->GetOrAddComponent<BaseGameObjectController>();
  entity->GameObjectController->EntityId = entity->Id;
  // Added last, once the type and controller are set, so that the manager receives a complete
  // entity.
  entities.AddEntity(entity);
}

void RoomObstacles::ApplyToObstaclesNewNavMeshBlockTypes(const std::vector<Ref<SceneObject>>& obstacleGos) {
  std::vector<int> agents;
  for (const std::string_view name : NewAgentVolumeTypeNames) {
    // Names without an agent type are skipped. The list replaces what each volume had, so if no
    // name is found the volumes end up with an empty one.
    if (const auto agent = NavMesh::FindAgentType(name)) agents.push_back(*agent);
  }
  for (const Ref<SceneObject>& obstacle : obstacleGos) {
    for (const auto& volume : obstacle->GetComponentsInChildren<NavMeshModifierVolume>())
      volume->affectedAgents = agents;
  }
}

}  // namespace torvane
