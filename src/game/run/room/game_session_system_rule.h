#pragma once

#include "game/prelude.h"

namespace torvane {

class EnemyGameCounterSystem;
class EntityManager;
class SpawningSystem;

/// Decides when a room is cleared.
class IGameSessionSystemRule {
 public:
  virtual ~IGameSessionSystemRule() = default;
  virtual bool IsDoneGame(const Ref<EntityManager>& entityManager) = 0;
  /// Ends when the room is cleared.
  virtual Task<> ExecuteGame(Ref<EntityManager> entityManager) = 0;
};

/// A room is cleared when no enemy is in it, or on its way.
class DefaultGameSessionSystemRule : public Object, public virtual IGameSessionSystemRule {
 public:
  bool IsDoneGame(const Ref<EntityManager>& entityManager) override { return !HaveEnemiesInRoom(entityManager); }
  Task<> ExecuteGame(Ref<EntityManager> entityManager) override;
  /// An enemy that has been turned to the hero's side still counts.
  bool HaveEnemiesInRoom(const Ref<EntityManager>& entityManager) const;

 private:
  Inject<SpawningSystem> _spawningSystem;
  Inject<EnemyGameCounterSystem> _enemyGameCounterSystem;
};

}  // namespace torvane
