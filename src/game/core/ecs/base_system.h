#pragma once

#include "game/prelude.h"

namespace torvane {

class BaseScheduler;
class EntityManager;

/// Base of the battle systems of a room.
class BaseSystem : public Object {
 public:
  void Init(const Ref<torvane::EntityManager>& entityManager, const Ref<BaseScheduler>& scheduler) {
    EntityManager = entityManager;
    Scheduler = scheduler;
  }

  virtual void Start() = 0;
  virtual void Stop() = 0;

  /// Inside a system, the class of this name is `torvane::EntityManager`.
  Ref<torvane::EntityManager> EntityManager;
  Ref<BaseScheduler> Scheduler;
};

}  // namespace torvane
