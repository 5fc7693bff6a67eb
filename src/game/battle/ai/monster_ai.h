#pragma once

#include <string>

#include "game/core/ecs/entity.h"

namespace torvane {

/// Drives one monster or ally through its cycle of states.
class MonsterAI : public Object {
 public:
  /// A projectile has hit, and stuns for so many seconds.
  void TakeDamage(float stunTime);

  /// The id in the monster table.
  std::string MonsterTypeName;
  /// Its "Type" there.
  std::string MonsterType;
  bool IsTargetRequested = false;
  Ref<BaseGameObjectController> TargetBaseController;

  /// Stops it for good.
  void Deinit();
};

class AIComponent : public BaseComponent {
 public:
  Shared<MonsterAI> AI;
};

}  // namespace torvane
