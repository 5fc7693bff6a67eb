#pragma once

#include "engine/scene/component.h"
#include "game/core/ecs/updatable.h"
#include "game/prelude.h"

namespace torvane {

/// The game's own update lists, and a host for routines. A tick walks a copy of its list, so anything may register or
/// leave meanwhile; a failure is logged and costs the rest of that tick. It owns none of the objects.
class BaseScheduler : public Component {
 public:
  /// Adding twice has no effect. An object with several of the interfaces names one: `Ref<IUpdate>(this)`.
  void AddUpdatable(const Ref<IUpdate>& object);
  void AddUpdatable(const Ref<ILateUpdate>& object);
  void AddUpdatable(const Ref<IFixedUpdate>& object);
  void AddUpdatable(const Ref<IRealUpdate>& object);

  void RemoveUpdatable(const Ref<IUpdate>& object);
  void RemoveUpdatable(const Ref<ILateUpdate>& object);
  void RemoveUpdatable(const Ref<IFixedUpdate>& object);
  void RemoveUpdatable(const Ref<IRealUpdate>& object);

  void ClearUpdatable();

 protected:
  void Awake() override;

 private:
  template <class T>
  struct UpdateList {
    void Add(const Ref<T>& object);
    void Tick(void (T::*call)(float, float), float dt);

    std::vector<Ref<T>> objects;
    std::vector<Ref<T>> copy;
  };

  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  Task<> RunRealUpdates();

  UpdateList<IUpdate> _updatableObjects;
  UpdateList<ILateUpdate> _lateUpdatableObjects;
  UpdateList<IFixedUpdate> _fixedUpdatableObjects;
  UpdateList<IRealUpdate> _realUpdatableObjects;
  const float _realUpdateRate = 1.0f / 30;
};

/// The scheduler of the root scene, which lasts as long as the game.
class RootScheduler : public BaseScheduler {};

}  // namespace torvane
