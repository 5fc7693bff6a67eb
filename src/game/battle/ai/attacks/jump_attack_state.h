#pragma once

#include "game/battle/ai/attacks/dash_states.h"

namespace torvane {

/// Leaps at the target, out of reach of aim, and attacks as it lands. A jump that is cut short lands at once.
class JumpAttackState : public DashState {
 public:
  void Tick(float dt) override;
  void Stop() override;

 private:
  void OnInit() override;
  void Dash() override;
  /// The landing point, moved aside when something is in the way.
  Vector3 CheckObstacles(Vector3 landing) const;
  void JumpStart();
  void JumpAnimationEnd();
  void JumpAttackEnd();
  void SetCanBeTarget(bool value) const;
  void ReleaseAttack() const;

  bool _jumpingAnimation = false;
  bool _jumpingAttack = false;
  float _attackDelay = 0;
  int _defaultAgentType = 0;
};

}  // namespace torvane
