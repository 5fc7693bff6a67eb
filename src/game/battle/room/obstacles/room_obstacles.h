#pragma once

#include "game/battle/characters/factories/base_entity_factory.h"
#include "game/battle/room/levels/level_info_data.h"

namespace torvane {

class Entity;
class GamePool;
class PrefabsConfig;

/// Makes the entity of an obstacle that carries an effect.
class ObstacleFactory : public BaseEntityFactory {
 public:
  Shared<Entity> Create(int entityId) const;
};

/// The obstacles' share of a room build.
class RoomObstacles : public Object {
 public:
  /// The kinds of agent for which an obstacle's volumes cut holes in the navigation mesh.
  static constexpr std::string_view NewAgentVolumeTypeNames[] = {"Humanoid", "Humanoid_Middle", "Humanoid_Big"};

  /// Places the room's obstacles, and answers them. One that cannot be made is logged and left out.
  Task<std::vector<Ref<SceneObject>>> GenerateNewObstacle(Shared<LevelInfoData> levelData, Ref<Transform> parent);
  static void ApplyToObstaclesNewNavMeshBlockTypes(const std::vector<Ref<SceneObject>>& obstacleGos);
  void DestroyUnpooled();

 private:
  Task<> PrewarmObstaclesToGamePool(Shared<LevelInfoData> levelData);
  Task<Ref<SceneObject>> Take(std::string key, EnvironmentType environment);
  void ApplyEcsToObstacle(const ObstacleSpawnConfig& cfg, const Ref<SceneObject>& obstacleGo);

  Inject<PrefabsConfig> _prefabsConfig;
  Inject<GamePool> _gamePool;
  Inject<ObstacleFactory> _obstacleFactory;
  std::vector<Ref<SceneObject>> _unpooled;
};

}  // namespace torvane
