#pragma once

#include "game/battle/ai/attacks/dash_states.h"

namespace engine {
class NavMeshAgent;
}

namespace torvane {

class ParametersDataCollection;

/// Leaps at the target, out of reach of aim, and attacks as it lands. A jump that is cut short lands at once.
class JumpAttackState : public DashState {
 public:
  static bool IsJump(std::string_view attackType);
  /// How far a jump of these parameters reaches.
  static float RangeOf(const torvane::ParametersDataCollection& parameters);
  /// Where a jump from `from` at `target` comes down: as near the target as its range allows, moved aside when
  /// something is in the way. The telegraph marks the same point that the jump then takes.
  static Vector3 LandingPoint(Vector3 from, Vector3 target, float range, const NavMeshAgent& agent);
  /// The landing point, moved aside when something lies between the monster and it.
  static Vector3 CheckObstacles(Vector3 landing, Vector3 target, Vector3 monster, const NavMeshAgent& agent);

  void Tick(float dt) override;
  void Stop() override;

 private:
  void OnInit() override;
  void Dash() override;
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
