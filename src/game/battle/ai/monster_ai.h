#pragma once

#include <string>

#include "game/core/ecs/entity.h"

namespace engine {
class NavMeshAgent;
}

namespace torvane {

class AiPhase;
class EntityManager;

struct StartDelayData {
  /// Whether the AI waits before its first state.
  bool IsNecessary = false;
  float Delay = 0;
};

/// Drives one monster or ally through its cycle of states.
class MonsterAI : public Object {
 public:
  void InitOnStart(int ownerEntityId, Ref<EntityManager> entityManager, Ref<BaseGameObjectController> enemyCtrl,
                   Ref<NavMeshAgent> navMeshAgent, StartDelayData startDelayData,
                   Ref<BaseGameObjectController> playerBaseGameObjectController);
  /// A projectile has hit, and stuns for so many seconds.
  void TakeDamage(float stunTime);

  /// The id in the monster table.
  std::string MonsterTypeName;
  /// Its "Type" there.
  std::string MonsterType;
  Shared<AiPhase> Phase;
  bool IsTargetRequested = false;
  Ref<BaseGameObjectController> TargetBaseController;
  Ref<BaseGameObjectController> PlayerBaseGameObjectController;

  /// Stops it for good.
  void Deinit();
};

class AIComponent : public BaseComponent {
 public:
  Shared<MonsterAI> AI;
};

}  // namespace torvane
