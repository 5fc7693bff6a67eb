#pragma once

#include "game/battle/ai/states/base_ai_state.h"

namespace torvane {

/// Runs in straight lines, and bounces off the edges of the walkable area.
class BouncingMovementState : public BaseAiState {
 public:
  void Start() override;
  void Tick(float dt) override;
  void Stop() override;

 private:
  void OnInit() override;
  Vector3 GetHitPosition(Vector3 direction) const;
  Vector3 GetNewTarget() const;

  float _speed = 0;
  bool _setPlayerAsTarget = false;
  std::string _moveAnimationTrigger;
  Vector3 _targetPosition;
};

}  // namespace torvane
