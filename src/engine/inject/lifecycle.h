#pragma once

/// A bound class that implements one of these is made when its container starts, and called in binding order. There is
/// no need to bind it under the interface.
namespace engine {

/// Called once, after the container's non-lazy objects are made and its scene is awake.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

/// Called each frame, before the components' `Update`.
class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

/// Called each fixed step, before the components' `FixedUpdate`.
class IFixedTickable {
 public:
  virtual ~IFixedTickable() = default;
  virtual void FixedTick() = 0;
};

/// Called each frame, after the components' `LateUpdate`.
class ILateTickable {
 public:
  virtual ~ILateTickable() = default;
  virtual void LateTick() = 0;
};

/// Called when the container ends, in reverse binding order.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace engine
