#pragma once

#include "game/prelude.h"

namespace torvane {

class AIComponent;
class BaseGameObjectController;
class Entity;
class EntityManager;
class EntitySet;
class IInputManager;
class LocalDataBase;

/// Answers whom the hero, his allies and the monsters should attack, and whether they can see and reach it.
class TargetSearcher : public Object {
 public:
  /// Beyond this the hero drops his target.
  static constexpr float MaxDistance = 40;

  /// The view that an AI should attack; empty when there is none.
  Ref<BaseGameObjectController> GetTarget(const Ref<AIComponent>& aiComponent, const Ref<Entity>& asker,
                                          const EntitySet& charactersAi, const Ref<EntityManager>& entityManager) const;

  /// The nearest visible enemy of the highest priority; when all are hidden, the nearest.
  Ref<Entity> FindEnemyForPlayer(Vector3 playerPos, const EntitySet& characters,
                                 const Ref<EntityManager>& entityManager);
  bool NextTargetIsNecessary(const Ref<IInputManager>& inputManager, const Ref<Entity>& prevTargetEntity,
                             Vector3 playerPos);

  /// Looks along the height at which shells fly.
  static bool IsTargetBehindObstacle(Vector3 shooterPos, Vector3 targetPos, float shellSize = 0);
  static bool IsTargetInRange(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                              float maxShellRange);

 private:
  /// An enemy that the hero may aim at if he sees it.
  struct SightCandidate {
    Ref<Entity> entity;
    float distance = 0;
    int priority = 0;
  };

  Ref<BaseGameObjectController> GetAllyTarget(const Ref<Entity>& asker, const EntitySet& charactersAi) const;
  /// The best of `_sightCandidates` that the hero can see; empty when he sees none.
  Ref<Entity> FirstInSight(Vector3 playerPos);
  void EntityAdded(const Ref<Entity>& entity);

  Inject<LocalDataBase> _localDatabase;
  Ref<EntityManager> _entityManager;
  bool _enemySpawnedTooSoon = false;
  float _lastTargetTime = 0;
  /// Kept between searches, which run on every frame while the hero moves, so that none allocates.
  std::vector<SightCandidate> _sightCandidates;
};

}  // namespace torvane
