#pragma once

#include "game/prelude.h"

namespace torvane {

class BaseScheduler;
class BaseSystem;
class EntityManager;

/// The entities and the ordered systems of one room.
class ApplicationEngine : public Object {
 public:
  ApplicationEngine();

  /// Systems added afterwards receive this scheduler.
  void Init(const Ref<BaseScheduler>& scheduler) { _scheduler = scheduler; }
  void AddSystem(const Shared<BaseSystem>& system);

  /// A system that fails to start ends the walk, and the failure reaches the caller.
  void Start() { StartSystems(); }
  /// Stops every system, whatever fails, then empties the scheduler's lists.
  void Stop() { StopSystems(); }

  std::vector<Shared<BaseSystem>> AllSystems;
  const Shared<torvane::EntityManager> EntityManager;

 private:
  void StartSystems();
  void StopSystems();

  Ref<BaseScheduler> _scheduler;
};

}  // namespace torvane
