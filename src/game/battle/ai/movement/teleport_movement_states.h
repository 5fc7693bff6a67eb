#pragma once

#include "game/battle/ai/states/base_ai_state.h"
#include "game/battle/components/animation_trigger_names.h"

namespace torvane {

/// Digs in, vanishes, and rises where a subclass selects. It repeats that until its condition holds at the end of a
/// round.
class BaseTeleportMovementState : public BaseAiState, public virtual IMarksWhereItComesUp {
 public:
  void Start() override;
  void Tick(float dt) override;
  void Stop() override;
  /// A monster that dies while it is gone, of a burn say, dies where it went down, in sight, and its loot falls there.
  void StopWithDeath() override;
  void HideTheMark() override { _risingRingLeft = TakeOffTheGround(_risingRing); }
  void ShowTheMarkAgain() override;
  bool IsFinishedState() const override { return IsOnLastStep() && BaseAiState::IsFinishedState(); }

 protected:
  static constexpr int MaxGetPoints = 10;

  void OnInit() override;
  virtual Vector3 SelectTarget() = 0;
  bool IsOnLastStep() const { return _currentStateIndex + 1 >= GetStatesOrder().size(); }
  std::optional<Vector3> FindOnNavMesh(Vector3 position, float radius) const;
  /// The walkable point nearest to where it stands.
  Vector3 GetAnyPointOnNavMesh() const;

 private:
  struct Step {
    void (BaseTeleportMovementState::*action)() = nullptr;
    /// When the next step is due.
    float until = 0;
  };

  const std::vector<Step>& GetStatesOrder() const { return _isNonFirstLaunch ? _statesOrder : _firstLaunchStatesOrder; }
  void Rise() { SetAnimationTrigger(AnimationTriggerNames::SpawnUp); }
  void MoveDown();
  void FromSceneTeleport();
  void ShowVFXBeforeMoveToScene();
  void ToSceneTeleport();

  std::vector<Step> _statesOrder;
  /// A summoned monster first comes out of the ground.
  std::vector<Step> _firstLaunchStatesOrder;
  size_t _currentStateIndex = 0;
  bool _isNonFirstLaunch = false;
  Vector3 _movementTargetPos;
  /// Where it went down, for as long as it is gone, its body kept out of the room meanwhile.
  std::optional<Vector3> _wentDownAt;
  std::string _inWarpVfx;
  std::string _outWarpVfx;
  /// The ring that marks where it will rise, and what it had left when the fight stopped.
  TimedVfx _risingRing;
  float _risingRingLeft = 0;
};

/// Rises anywhere but near the hero.
class HaoticTeleportMovementState : public BaseTeleportMovementState {
 private:
  /// It never rises this near the hero.
  static constexpr float IgnoreRadius = 5;

  Vector3 SelectTarget() override;
  std::optional<Vector3> TryFindRandomPositionOnNavMesh() const;
  Vector3 GetRandomPointInLevelBounds() const;
  static bool IsObstaclePoint(Vector3 point);
};

/// Rises with its target in reach.
class TargetTeleportMovementState : public BaseTeleportMovementState {
 public:
  bool IsFinishedState() const override;

 private:
  void OnInit() override;
  Vector3 SelectTarget() override;

  /// Where it may rise: between the least distance and the monster's area, or the default one, from its target.
  static constexpr float kRadiusAroundTarget = 5;
  static constexpr float kMinimumRadius = 3;
  /// How far a point may be moved to reach the navigation mesh.
  static constexpr float kRadius = 4;

  bool _ignoreAttackCondition = false;
};

}  // namespace torvane
