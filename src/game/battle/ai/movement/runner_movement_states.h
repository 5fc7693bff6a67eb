#pragma once

#include "game/battle/ai/movement/base_movement_state.h"

namespace torvane {

class ElementalEffect;

/// Crosses the room from wall to wall, and others make way. After an attack, all but bosses run on as they were.
class RunnerMovementState : public BaseMovementState {
 public:
  void Start() override;
  void Tick(float dt) override;
  void Stop() override;

 protected:
  /// False on the first start, and for a boss.
  bool ResumesRun();
  Vector3 LastDirection() const { return _lastDirection.value_or(Body().Forward()); }
  /// The wall that way, or else a step ahead.
  Vector3 RunTo(Vector3 direction) const;
  void RestoreAvoidancePriority();

 private:
  bool _nonBossSearchTargetOnStartOnce = true;
  std::optional<Vector3> _lastDirection;
  std::optional<int> _startAvoidancePriority;
};

/// Runs wherever there is room.
class RushRunnerMovementState : public RunnerMovementState {
 public:
  Vector3 SelectTargetOnStart() override { return ResumesRun() ? RunTo(LastDirection()) : SelectTarget(); }
  Vector3 SelectTarget() override { return RunTo(GetDirectionInFreeSpace()); }

 private:
  Vector3 GetDirectionInFreeSpace() const;
};

/// Charges through a target that it sees, and walks towards one that it does not.
class DashRunnerMovementState : public RunnerMovementState {
 public:
  /// How often a walk at a target out of sight aims again.
  static constexpr float UpdateSearchTime = 0.1f;

  void Tick(float dt) override;
  Vector3 SelectTargetOnStart() override;
  Vector3 SelectTarget() override;

 private:
  /// A straight walk leads to the target, or there is no agent to ask.
  bool IsICanSeeTarget() const;
  /// The edge of the floor beyond the target, or else the target.
  Vector3 GetPositionThroughTarget() const;

  bool _lastSelectTargetTypeIsDash = false;
};

/// Digs in first, and is out of harm's way until `DashStateInBurrow` brings it up.
class DashRunnerInBurrowMovementState : public DashRunnerMovementState {
 public:
  void Start() override;
  void Tick(float dt) override;
  void Stop() override;

 private:
  void OnInit() override;
  void Hide() const;
  static void RemoveElementalEffects(const std::vector<Ref<ElementalEffect>>& effects);

  float _inWarpTime = 0;
  bool _isSpawnDown = false;
};

}  // namespace torvane
