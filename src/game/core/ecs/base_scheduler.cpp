/*
 * Keeps one list for each kind of update and calls its objects with a time step and the time
 * scale. Three lists are ticked by the engine's callbacks, the real-time one by a routine that
 * Awake starts.
 */
#include "game/core/ecs/base_scheduler.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"

namespace torvane {

TORVANE_TYPE(BaseScheduler);
TORVANE_TYPE(RootScheduler);

template <class T>
void BaseScheduler::UpdateList<T>::Add(const Ref<T>& object) {
  if (!Contains(objects, object)) objects.push_back(object);
}

template <class T>
void BaseScheduler::UpdateList<T>::Tick(void (T::*call)(float, float), float dt) {
  // Drops the objects that were destroyed without being removed.
  std::erase(objects, nullptr);
  // An object removed during the tick is still called if its turn has not come, and one added
  // waits for the next tick.
  copy = objects;
  for (const Ref<T>& object : copy) {
    // An object may be destroyed by one called before it, which empties its reference in the copy
    // as well.
    if (object) (*object.*call)(dt, Time::TimeScale());
  }
}

void BaseScheduler::AddUpdatable(const Ref<IUpdate>& object) { _updatableObjects.Add(object); }
void BaseScheduler::AddUpdatable(const Ref<ILateUpdate>& object) { _lateUpdatableObjects.Add(object); }
void BaseScheduler::AddUpdatable(const Ref<IFixedUpdate>& object) { _fixedUpdatableObjects.Add(object); }
void BaseScheduler::AddUpdatable(const Ref<IRealUpdate>& object) { _realUpdatableObjects.Add(object); }

void BaseScheduler::RemoveUpdatable(const Ref<IUpdate>& object) { RemoveFirst(_updatableObjects.objects, object); }
void BaseScheduler::RemoveUpdatable(const Ref<ILateUpdate>& object) {
  RemoveFirst(_lateUpdatableObjects.objects, object);
}
void BaseScheduler::RemoveUpdatable(const Ref<IFixedUpdate>& object) {
  RemoveFirst(_fixedUpdatableObjects.objects, object);
}
void BaseScheduler::RemoveUpdatable(const Ref<IRealUpdate>& object) {
  RemoveFirst(_realUpdatableObjects.objects, object);
}

void BaseScheduler::ClearUpdatable() {
  _updatableObjects.objects.clear();
  _lateUpdatableObjects.objects.clear();
  _fixedUpdatableObjects.objects.clear();
  _realUpdatableObjects.objects.clear();
}

// A derived class that overrides this must call it, or its real-time list is never ticked.
void BaseScheduler::Awake() { StartCoroutine(RunRealUpdates()); }

void BaseScheduler::Update() { _updatableObjects.Tick(&IUpdate::OnUpdate, Time::DeltaTime()); }

void BaseScheduler::LateUpdate() { _lateUpdatableObjects.Tick(&ILateUpdate::OnLateUpdate, Time::DeltaTime()); }

void BaseScheduler::FixedUpdate() { _fixedUpdatableObjects.Tick(&IFixedUpdate::OnFixedUpdate, Time::FixedDeltaTime()); }

Task<> BaseScheduler::RunRealUpdates() {
  while (true) {
    // The step passed is the nominal thirtieth of a second, not a measured time. A failure must
    // not escape, since it would end the loop and nothing restarts it.
    Guarded([this] { _realUpdatableObjects.Tick(&IRealUpdate::OnRealUpdate, _realUpdateRate); }, "real-time update");
    co_await DelayRealtime(_realUpdateRate);
  }
}

}  // namespace torvane
