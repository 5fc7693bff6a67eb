#pragma once

#include "engine/base/ordered_map.h"
#include "game/core/ecs/base_system.h"

namespace torvane {

class DeathFactory;
class Entity;
class LocalDataBase;

/// Kills an enemy that stays hidden or outside the room, which could otherwise keep the gate shut for ever.
class KillInvisibleEnemyWithTimeoutSystem : public BaseSystem {
 public:
  static constexpr float DisabledEnemyTimeOut = 10;

  void Start() override;
  void Stop() override { _tick.Cancel(); }

 private:
  Task<> Tick();
  void CheckInvisibleEnemies();
  void KillInvisibleCharacterByTimeout(const Ref<Entity>& enemy);
  bool IsInsideLevel(Vector3 position) const;

  Inject<DeathFactory> _deathFactory;
  Inject<LocalDataBase> _localDataBase;
  /// Seconds hidden without a break, by entity id.
  OrderedMap<int, float> _disableEnemyIdTime;
  Task<> _tick;
};

}  // namespace torvane
