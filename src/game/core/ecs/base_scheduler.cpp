#include "game/core/ecs/base_scheduler.h"

#include <algorithm>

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
  std::erase(objects, nullptr);
  copy = objects;
  for (const Ref<T>& object : copy) {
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

void BaseScheduler::Awake() { StartCoroutine(RunRealUpdates()); }

void BaseScheduler::Update() { _updatableObjects.Tick(&IUpdate::OnUpdate, Time::DeltaTime()); }

void BaseScheduler::LateUpdate() { _lateUpdatableObjects.Tick(&ILateUpdate::OnLateUpdate, Time::DeltaTime()); }

void BaseScheduler::FixedUpdate() { _fixedUpdatableObjects.Tick(&IFixedUpdate::OnFixedUpdate, Time::FixedDeltaTime()); }

// A wait ends on the first frame past it, up to a frame late, and a wait begun then lost that lateness: at 50 frames a
// second each step took two frames, 0.04 s, and a revive's ten seconds took twelve. The steps keep to the clock
// instead, two in a frame where one fell behind. A frame that stalled longer, as when the machine slept, makes up no
// more than that: step by step it would run a countdown out under a player who never saw it.
Task<> BaseScheduler::RunRealUpdates() {
  double due = Time::Precise().unscaledNow;
  while (true) {
    const double now = Time::Precise().unscaledNow;
    due = std::max(due, now - _realUpdateRate);
    while (due <= now) {
      Guarded([this] { _realUpdatableObjects.Tick(&IRealUpdate::OnRealUpdate, _realUpdateRate); }, "real-time update");
      due += _realUpdateRate;
    }
    co_await DelayRealtime(static_cast<float>(due - now));
  }
}

}  // namespace torvane
