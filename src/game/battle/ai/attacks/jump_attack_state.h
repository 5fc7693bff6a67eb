#pragma once

#include "game/battle/ai/attacks/dash_states.h"
#include "game/effects/effect_roles.h"

namespace engine {
class NavMeshAgent;
}

namespace torvane {

class ParametersDataCollection;

/// Leaps at the target, out of reach of aim, and attacks as it lands. A jump that is cut short lands at once. The
/// telegraph's mark stays on the landing point while the monster is in the air, so that the hero can run from it.
class JumpAttackState : public DashState, public virtual ITransferAimViewBase {
 public:
  static bool IsJump(std::string_view attackType);
  /// How far a jump of these parameters reaches.
  static float RangeOf(const ParametersDataCollection& parameters);
  /// Where a jump from `from` at `target` comes down: as near the target as its range allows, moved aside when
  /// something is in the way. The telegraph marks the same point that the jump then takes.
  static Vector3 LandingPoint(Vector3 from, Vector3 target, float range, const NavMeshAgent& agent);
  /// The landing point, moved aside when something lies between the monster and it.
  static Vector3 CheckObstacles(Vector3 landing, Vector3 target, Vector3 monster, const NavMeshAgent& agent);
  /// The way a leap from `from` to `landing` goes, along which the volley that it throws as it lands is aimed; for a
  /// leap on the spot, the way the monster faces.
  static Vector3 LeapDirection(Vector3 from, Vector3 landing, Vector3 facing);
  /// How many shells a jump of these parameters throws round itself as it lands: 0 for one that only slams.
  static int LandingVolleyOf(const ParametersDataCollection& parameters);
  /// The lines that mark the paths of that volley, each as wide as what flies along it.
  static constexpr char LandingVolleyTelegraph[] = "feedRedVolleyLine";

  void Tick(float dt) override;
  void Stop() override;
  /// Whether it is in the air, between its leap and its landing: out of reach of aim, and its body hurts nobody.
  bool IsInTheAir() const { return _jumpingAttack; }
  void TransferAimViewBase(Shared<AimViewBase> aimViewBase) override;
  /// Ends a leap under way with no blow, as the fight stops under it: the monster comes down where it is, and the mark
  /// of where it would have landed goes.
  void CallOff();

 private:
  void OnInit() override;
  void Dash() override;
  void JumpStart();
  void JumpAnimationEnd();
  void JumpAttackEnd();
  /// Answers whether a leap was under way.
  bool EndTheLeap();
  void SetCanBeTarget(bool value) const;
  void ReleaseAttack() const;
  void ReleaseLandingMark();
  /// The volley thrown on landing leaves along the leap, as its telegraph showed.
  void AimLandingVolley() const;

  bool _jumpingAnimation = false;
  bool _jumpingAttack = false;
  float _attackDelay = 0;
  int _defaultAgentType = 0;
  Vector3 _leapDirection;
  Shared<AimViewBase> _landingMark;
};

}  // namespace torvane
