#pragma once

#include "game/battle/characters/factories/base_entity_factory.h"

namespace torvane {

class BaseEffectFactory;
class BaseGameObjectController;
class CollisionSystem;
class EffectFactory;
class EnemyFactoryComponentsPool;
class EnemyNavMeshAgentSizeConfig;
class EnemySpawningRequestData;
class EnemyView;
class GamePool;
class MonsterCharacteristicsContainer;
class UnitCharacteristics;
struct EntityComponentsData;

/// What the factory needs to make a monster that a spawning request asks for.
struct EnemyCreationData {
  int EntityId = 0;
  Shared<EnemySpawningRequestData> RequestData;
  Ref<BaseGameObjectController> PlayerBaseGameObjectController;
  bool DelayIsNecessary = false;
  int BehaviourRandomizationIndex = 0;
};

/// Makes monsters. The view can be made ahead of the entity, to show a monster before it fights.
class EnemyFactory : public BaseEntityFactory {
 public:
  using EnemyCreationData = torvane::EnemyCreationData;

  /// The key of the monster's view in the pool.
  static std::string GetEnemyKey(const Ref<EnemySpawningRequestData>& data);

  /// These give nothing when the pool has no view left, or the view finds no ground.
  Shared<Entity> Create(const EnemyCreationData& data);
  Ref<EnemyView> CreateOnlyVisualEnemy(const Ref<EnemySpawningRequestData>& data);
  Shared<Entity> CreateFromExistsEnemyView(const Ref<EnemyView>& view, const EnemyCreationData& data);

 private:
  void MoveUpFlyMonster(const EnemyView& view, std::string_view enemyType) const;
  void ApplyComponents(const Ref<Entity>& entity, const Ref<EnemyView>& view, const EntityComponentsData& components,
                       const EnemyCreationData& data) const;
  void ApplyAddMech(const Ref<Entity>& entity, const EntityComponentsData& components) const;
  void AttachEliteAura(const Ref<EnemyView>& view, const UnitCharacteristics& config) const;

  Inject<GamePool> _gamePool;
  Inject<EnemyFactoryComponentsPool> _componentsPool;
  Inject<MonsterCharacteristicsContainer> _monsterCharacteristicsContainer;
  Inject<EnemyNavMeshAgentSizeConfig> _agentSizeConfig;
  Inject<BaseEffectFactory> _baseEffectFactory;
  Inject<EffectFactory> _effectFactory;
  InjectLazy<CollisionSystem> _collisionSystem;
};

}  // namespace torvane
