#pragma once

#include "game/battle/ai/states/base_ai_state.h"

namespace torvane {

/// Rushes in a straight line at the aimed point. It hurts only by touch.
class DashState : public BaseAiState {
 public:
  void Start() override;
  void Tick(float dt) override;
  void Stop() override;
  bool IsSwitchable() const override { return HasTarget(); }

 protected:
  void OnInit() override;
  /// Called only when there is a target.
  virtual void Dash();
  /// Sets off at the dash's speed, heedless of others.
  void RushTo(Vector3 destination);
  /// The attack's animation, and the dash's sound.
  void ChooseAttackAnimationSoundAndRun() const;

  float _dashRangeValue = 0;
  float _dashSpeedValue = 0;
  /// How far it has come by the clock, which runs on at a wall.
  float _currentRange = 0;
  Vector3 _resultPosition;

 private:
  /// The timer that it counts on every tick.
  KnownFloat _timeAttack{CharacteristicsNames::TimeAttack};
  std::optional<ObstacleAvoidanceType> _prevObstacleAvoidanceType;
};

/// Swells over the first fifth of its dash, and shrinks over the last.
class DashChangeSizeState : public DashState {
 public:
  void Tick(float dt) override;
  void Stop() override;

 private:
  void OnInit() override;
  void SetSize(float size) const;

  Vector3 _defaultScale = Vector3::One;
  float _defaultColliderScale = 0;
  float _dashScale = 0;
};

/// The underground dash of a burrower, which ends with its coming up.
class DashStateInBurrow : public DashState, public virtual IMarksWhereItComesUp {
 public:
  void Start() override;
  void Tick(float dt) override;
  void Stop() override;
  void HideTheMark() override { _risingRingLeft = TakeOffTheGround(_risingRing); }
  void ShowTheMarkAgain() override;
  /// It has come up at the end of its dash, in sight again, though still out of harm's way until the dash ends.
  bool HasSurfaced() const { return _isSpawnUp; }

 private:
  void OnInit() override;

  float _outWarpDelay = 0;
  /// The ring that marks where it will come up, and what it had left when the fight stopped.
  TimedVfx _risingRing;
  float _risingRingLeft = 0;
  bool _outWarpVfxIsUsed = false;
  bool _isSpawnUp = false;
};

}  // namespace torvane
