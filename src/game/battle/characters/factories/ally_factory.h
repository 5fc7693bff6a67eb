#pragma once

#include "engine/navigation/nav_mesh.h"
#include "game/battle/characters/factories/base_entity_factory.h"

namespace engine {
class NavMeshAgent;
}

namespace torvane {

class AIComponent;
class AIFactory;
class AllySpawningRequestData;
class AllyView;
class CharacteristicsComponent;
class CollisionSystem;
class EquipForceConfig;
class GamePool;
class LocalDataBase;
class MonsterAI;
class MonsterCharacteristicsContainer;
class UnitCharacteristics;

/// Makes pets and summoned companions, as strong as the item that brought them.
class AllyFactory : public BaseEntityFactory {
 public:
  /// A point two units away on the ground.
  static Vector3 GetPositionWithRandomOffset(Vector3 position);
  /// Scales by the force of the hero's equipment.
  static void AddAdditionalCoef(const Ref<UnitCharacteristics>& characteristics, float equipForce);

  /// The ally and where it stands; no entity when it has no view left in the pool, or no row in the table.
  std::pair<Shared<Entity>, Vector3> Create(int entityId, const Ref<AllySpawningRequestData>& data,
                                            const Ref<Entity>& playerEntity, bool delayIsNecessary,
                                            int behaviourRandomizationIndex);
  /// A point near `position` to which the hero can walk, or else his own.
  Vector3 GetRandomPositionAvailableToPlayer(Vector3 position, const Ref<NavMeshAgent>& agent);
  /// Scales by rarity and level.
  void AddAdditionalCoef(const Ref<UnitCharacteristics>& characteristics,
                         const Ref<AllySpawningRequestData>& data) const;

  Event<Ref<CharacteristicsComponent>> OnCreateAllyCharacteristics;
  Event<Ref<MonsterAI>> OnCreateAllyMonsterAi;

 private:
  Vector3 PlaceView(AllyView& view, const AllySpawningRequestData& data);
  Shared<CharacteristicsComponent> CreateCharacteristics(const Shared<UnitCharacteristics>& config,
                                                         const Ref<AllySpawningRequestData>& data) const;
  Shared<AIComponent> CreateAiComponent2(const Entity& ally, const Ref<AllyView>& view, const Entity& player,
                                         bool delayIsNecessary, float delay) const;

  Inject<GamePool> _gamePool;
  Inject<AIFactory> _aiFactory;
  Inject<MonsterCharacteristicsContainer> _monsterCharacteristicsContainer;
  Inject<LocalDataBase> _localDataBase;
  Inject<EquipForceConfig> _equipForceConfig;
  InjectLazy<CollisionSystem> _collisionSystem;
  NavMeshPath _pathToPlayer;
};

}  // namespace torvane
