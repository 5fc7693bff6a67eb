#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_member.h"

namespace engine {

/// What `StartCoroutine` gives back. The component keeps the task running, so its caller may let this go, or keep it
/// to await or stop the task.
class HostedTask : public Task<> {
 public:
  explicit HostedTask(Task<> task) : Task<>(std::move(task)) {}
};

/// A behaviour attached to a scene object. Its life: `OnInjected` (if a container made it), `Awake` when its object is
/// first active, `OnEnable`, `Start` before its first update, the updates, `OnDisable`, and `OnDestroy` at the end of
/// the frame (if it ever woke). What any of them throws is logged.
class Component : public SceneMember {
 public:
  /// Stores `enabled`.
  void Describe(Archive& archive) override;

  /// The name of its object.
  const std::string& Name() const;
  bool CompareTag(std::string_view tag) const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// True from `OnEnable` to `OnDisable`.
  bool IsActiveAndEnabled() const { return _running; }

  /// Hosts a task here: it also stops when the object is deactivated.
  HostedTask StartCoroutine(Task<> routine);
  void StopCoroutine(const Task<>& routine) { routine.Cancel(); }
  void StopAllCoroutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  /// Its object, or an ancestor, has a new parent. Only active objects are told.
  virtual void OnTransformParentChanged() {}

 private:
  friend class ComponentLoop;
  friend class SceneLifecycle;
  friend class SceneObject;
  friend class Transform;

  // Override these freely. They are private because each takes the component off its list, so that one that does not
  // override it costs nothing per frame: an override must not call them.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();

  /// Wakes, enables or disables the component, as its own and its object's state now ask.
  void Refresh();

  static constexpr int kUnlisted = -1;
  static constexpr int kNotOverridden = -2;

  bool _enabled = true;
  bool _awake = false;
  bool _running = false;
  bool _started = false;
  bool _doomed = false;
  std::array<int, 3> _loopIndex = {kUnlisted, kUnlisted, kUnlisted};
  // Few components ever host a routine, and the menu keeps thousands of them: the list lies outside, made at the first.
  std::unique_ptr<std::vector<Task<>>> _routines;
};

}  // namespace engine
