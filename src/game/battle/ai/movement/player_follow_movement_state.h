#pragma once

#include "game/battle/ai/states/base_ai_state.h"

namespace torvane {

/// Follows the hero at a few steps' distance, until the cycle is replaced.
class PlayerFollowMovementState : public BaseAiState {
 public:
  static void ResetCounter() { *_instanceCounter = 0; }

  bool IsFinishedState() const override { return false; }
  void Tick(float dt) override;
  void Stop() override;

 private:
  void OnInit() override;
  std::optional<Vector3> TryGetTargetPosition() const;

  /// Gives the followers different priorities, so that they don't push each other equally.
  static inline PerApp<int> _instanceCounter;
  float _minimumDistanceForPlayer = 0;
  std::string _moveAnimationTrigger;
};

}  // namespace torvane
