#pragma once

#include "game/battle/ai/movement/base_movement_state.h"

namespace torvane {

/// Runs straight at the target.
class HunterMovementState : public BaseMovementState {
 public:
  Vector3 SelectTarget() override;

 protected:
  void OnInit() override;
};

/// A hunter that cannot be aimed at while it runs.
class NinjaHunterMovementState : public HunterMovementState {
 public:
  void Start() override;
  void Stop() override;
};

/// An ally that gets behind its target, but runs back when it has left the hero too far behind.
class AllyGuardHunterMovementState : public BaseMovementState {
 public:
  Vector3 SelectTarget() override;

 private:
  void OnInit() override;

  float _guardRadius = 0;
};

}  // namespace torvane
