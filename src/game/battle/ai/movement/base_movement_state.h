#pragma once

#include "game/battle/ai/states/base_ai_state.h"

namespace torvane {

/// Walks to the destinations that a subclass selects: a new one on each arrival, and every `_targetUpdatePeriod`.
class BaseMovementState : public BaseAiState {
 public:
  /// With any slowing taken off.
  static float GetMovementSpeed(const MonsterAI& context);
  /// The same, through keys that the state keeps: each monster asks on every tick.
  float MovementSpeed();

  void Start() override;
  void Tick(float dt) override;
  void Stop() override;

  /// These are asked only while there is a target.
  virtual Vector3 SelectTargetOnStart() { return SelectTarget(); }
  virtual Vector3 SelectTarget() = 0;

  /// A nudge forward, with which an agent begins to turn at once.
  static constexpr float kStartVelocity = 0.05f;

 protected:
  /// How far a destination may be moved to reach the navigation mesh.
  static constexpr float MockupDistance = 20;
  /// At or below it, an agent is not shown running.
  static constexpr float MinimalSpeedForRunAnimation = 0.01f;

  void OnInit() override;
  static Vector3 SnapToNavMesh(Vector3 position);
  /// How far from the hero an ally may go.
  float CalculateGuardRadius() const;
  float NinjaTrailTime() const;

  /// In seconds; 0 for never.
  float _targetUpdatePeriod = 0;

 private:
  void MoveToDestination(float dt, bool arrived);

  std::string _moveAnimationTrigger;
  float _updatePeriodTime = 0;
  KnownFloat _speed{CharacteristicsNames::MovementSpeed};
  KnownFloat _slowing{CharacteristicsNames::FreezeImmuneStateMovementSlowCoef};
};

}  // namespace torvane
