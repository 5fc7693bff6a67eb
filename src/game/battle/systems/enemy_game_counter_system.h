#pragma once

#include "engine/base/ordered_set.h"
#include "game/core/ecs/base_system.h"

namespace torvane {

class Entity;

/// Knows which of the room's spawned enemies are still there.
class EnemyGameCounterSystem : public BaseSystem {
 public:
  void Start() override;
  void Stop() override;

  void AddEnemyId(int entityId) { _enemiesIdList.insert(entityId); }
  bool HasEnemyId(int entityId) const { return _enemiesIdList.contains(entityId); }
  /// Asked when no counted enemy is left: whether more are on their way.
  void SetCustomEnemyChecker(Action<bool()> customEnemyChecker) { _isEnemyExist = std::move(customEnemyChecker); }

  bool AnyEnemyAlive() const { return !_enemiesIdList.empty(); }
  bool EnemyExistsInRoom() const;
  int GetSpawnedEnemiesCount() const { return static_cast<int>(_enemiesIdList.size()); }
  void RemoveEnemyFromEnemyList(const Ref<Entity>& enemy);

 private:
  OrderedSet<int> _enemiesIdList;
  Action<bool()> _isEnemyExist;
};

}  // namespace torvane
