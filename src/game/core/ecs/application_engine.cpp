/*
 * Runs the systems of a room in the order in which they were added, for starting and stopping
 * alike. A system is handed the entity manager and the current scheduler as it is added, so Init
 * has to come before AddSystem.
 */
#include "game/core/ecs/application_engine.h"

#include "engine/base/log.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/base_system.h"
#include "game/core/ecs/entity_manager.h"

namespace torvane {

TORVANE_TYPE(BaseGameObjectController);

ApplicationEngine::ApplicationEngine() : EntityManager(New<torvane::EntityManager>()) {}

void ApplicationEngine::AddSystem(const Shared<BaseSystem>& system) {
  AllSystems.push_back(system);
  system->Init(EntityManager, _scheduler);
}

void ApplicationEngine::StartSystems() {
  // The walk uses a copy, so a system may add others while it starts; this walk does not start
  // those.
  for (const Shared<BaseSystem>& system : std::vector(AllSystems)) system->Start();
}

void ApplicationEngine::StopSystems() {
  for (const Shared<BaseSystem>& system : std::vector(AllSystems)) {
    try {
      system->Stop();
    } catch (const std::exception& failure) {
      LogError("[ECS] Failed stop system: {0} : {1}", system->TypeName(), DescribeException(failure));
    }
  }
  // A room can end before it has started, or together with the scheduler's scene.
  if (_scheduler) _scheduler->ClearUpdatable();
}

}  // namespace torvane
