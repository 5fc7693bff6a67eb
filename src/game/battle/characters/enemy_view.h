#pragma once

#include "game/core/ecs/base_game_object_controller.h"

namespace engine {
class NavMeshAgent;
}  // namespace engine

namespace torvane {

class VisualDamage;

/// The body of a monster.
class EnemyView : public BaseGameObjectController {
 public:
  Ref<NavMeshAgent> GetNavMeshAgent() const { return _navMeshAgent; }
  Ref<VisualDamage> GetVisualDamage() const { return _visualDamage; }

 private:
  Ref<NavMeshAgent> _navMeshAgent;
  Ref<VisualDamage> _visualDamage;
};

}  // namespace torvane
