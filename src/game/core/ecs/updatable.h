#pragma once

// What a `BaseScheduler` calls. `timeScale` is 1 at normal speed and 0 in a pause.
namespace torvane {

/// Every frame, with the scaled frame time.
class IUpdate {
 public:
  virtual ~IUpdate() = default;
  virtual void OnUpdate(float dt, float timeScale) = 0;
};

/// Every frame, after all updates.
class ILateUpdate {
 public:
  virtual ~ILateUpdate() = default;
  virtual void OnLateUpdate(float dt, float timeScale) = 0;
};

/// Every physics step.
class IFixedUpdate {
 public:
  virtual ~IFixedUpdate() = default;
  virtual void OnFixedUpdate(float dt, float timeScale) = 0;
};

/// Every thirtieth of a real second; `dt` is that, however long it really took.
class IRealUpdate {
 public:
  virtual ~IRealUpdate() = default;
  virtual void OnRealUpdate(float dt, float timeScale) = 0;
};

}  // namespace torvane
