#pragma once

#include "engine/base/ordered_map.h"
#include "game/core/ecs/base_system.h"
#include "game/core/ecs/live_entity_list.h"

namespace torvane {

class DeathFactory;
class Entity;
class LocalDataBase;
class TagComponent;

/// Kills an enemy that stays hidden or outside the room, which could otherwise keep the gate shut for ever.
class KillInvisibleEnemyWithTimeoutSystem : public BaseSystem {
 public:
  static constexpr float DisabledEnemyTimeOut = 10;

  void Start() override;
  void Stop() override;

 private:
  Task<> Tick();
  void CheckInvisibleEnemies();
  void KillInvisibleCharacterByTimeout(const Ref<Entity>& enemy);
  /// Its view is active, and stands inside the room.
  bool IsShownInside(const Ref<Entity>& character) const;
  bool IsInsideLevel(Vector3 position) const;

  Inject<DeathFactory> _deathFactory;
  Inject<LocalDataBase> _localDataBase;
  /// Seconds hidden without a break, by entity id.
  OrderedMap<int, float> _disableEnemyIdTime;
  Task<> _tick;
  /// The characters with their sides at hand, so that a frame reads neither the set's node nor each one's components.
  Shared<LiveEntityList<TagComponent>> _characters = New<LiveEntityList<TagComponent>>();
};

}  // namespace torvane
