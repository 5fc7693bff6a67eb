/*
 * Turns a component's own flag and its object's active state into calls of its life callbacks.
 * `Refresh` does all the waking, enabling and disabling here, and `SetEnabled` leads to it once
 * the component is awake. Hosted routines are cancelled when `Refresh` finds the component doomed
 * or its object inactive.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/scene/component_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"

namespace engine {

void Component::Describe(Archive& archive) {
  bool enabled = _enabled;
  archive.Field("enabled", enabled);
  SetEnabled(enabled);
}

const std::string& Component::Name() const { return GetSceneObject()->name; }

bool Component::CompareTag(std::string_view tag) const { return GetSceneObject()->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  // Before waking, only the flag changes; the `Refresh` that wakes the component reads it then.
  if (std::exchange(_enabled, enabled) != enabled && _awake) Refresh();
}

HostedTask Component::StartCoroutine(Task<> routine) {
  if (!routine.IsRunning()) return HostedTask(std::move(routine));
  if (_doomed || !GetSceneObject() || !GetSceneObject()->ActiveInHierarchy()) {
    LogWarning("A routine of {} was stopped: its object is inactive", TypeName());
    routine.Cancel();
    return HostedTask(std::move(routine));
  }
  if (!_routines) _routines = std::make_unique<std::vector<Task<>>>();
  // Finished routines are swept out at each start, so the list does not grow with them.
  std::erase_if(*_routines, [](const Task<>& hosted) { return hosted.IsCompleted(); });
  _routines->push_back(routine);
  routine.GetState()->LogFailureAtOnce();
  return HostedTask(std::move(routine));
}

void Component::StopAllCoroutines() {
  if (!_routines) return;
  // The list is emptied first, so a routine that starts another while being cancelled does not
  // change the vector walked here.
  for (const Task<>& routine : std::exchange(*_routines, {})) routine.Cancel();
}

// Reached only without an override: the first call takes the component off this pass, and the mark
// keeps `List` from adding it again.
void Component::FixedUpdate() { ComponentLoop::Exempt(*this, ComponentLoop::kFixedUpdate); }

void Component::Update() { ComponentLoop::Exempt(*this, ComponentLoop::kUpdate); }

void Component::LateUpdate() { ComponentLoop::Exempt(*this, ComponentLoop::kLateUpdate); }

void Component::Refresh() {
  // Any callback may change these, so each step asks again.
  const auto isActive = [this] { return !_doomed && GetSceneObject()->ActiveInHierarchy(); };
  if (!_awake && isActive()) {
    _awake = true;
    ComponentLoop::Call(*this, &Component::Awake);
  }
  if (_routines && !_routines->empty() && !isActive()) StopAllCoroutines();

  const bool shouldRun = _enabled && isActive();
  // Stored before the callbacks, so that a nested `Refresh`, as when `OnEnable` disables its own
  // component, sees the new state and undoes it.
  if (std::exchange(_running, shouldRun) == shouldRun) return;
  if (shouldRun) {
    ComponentLoop::Add(*this);
    ComponentLoop::Call(*this, &Component::OnEnable);
  } else {
    ComponentLoop::Remove(*this);
    ComponentLoop::Call(*this, &Component::OnDisable);
  }
}

}  // namespace engine
