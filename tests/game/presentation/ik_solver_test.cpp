/*
 * Poses a small leg and checks where the IK solver leaves its knee and foot. Most tests call
 * SolveTwoBoneIK directly on the pair at full weight; one lets the rig's own component solve as
 * frames pass.
 */
#include "game/presentation/characters/animation/ik_solver.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

/// A leg of two bones, each a unit long: the hip at the origin, the knee above it, the foot out to the side.
class IkSolverTest : public EngineTest {
 protected:
  Ref<SceneObject> rig = Spawn(R"(
IkSolver: {_ikPairs: [{Root: hip, Mid: hip/knee, Tip: hip/knee/foot, Target: target}], _ikWeight: 0.009}
children:
  - {name: hip, children: [{name: knee, position: [0, 1, 0], children: [{name: foot, position: [1, 0, 0]}]}]}
  - {name: target}
)");
  // Must stay declared below the rig: members are initialised in order of declaration, and Bone
  // reads the rig.
  IkSolver::IkPair leg{Bone("hip"), Bone("hip/knee"), Bone("hip/knee/foot"), Bone("target")};

  Ref<Transform> Bone(std::string_view path) const { return rig->GetTransform()->Find(path); }

  static void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
  }
};

TEST_F(IkSolverTest, AFootWithinReachComesToItsTargetTheKneeKeepingItsLength) {
  // The target is 1.3 from the hip (1.44 + 0.16 + 0.09 = 1.69), within the leg's 2.
  leg.Target->SetPosition({1.2f, 0.4f, 0.3f});
  IkSolver::SolveTwoBoneIK(leg, 1, 1);
  ExpectNear(leg.Tip->Position(), leg.Target->Position());
  EXPECT_NEAR((leg.Mid->Position() - leg.Root->Position()).Magnitude(), 1, 1e-4f);
}

TEST_F(IkSolverTest, AFootOutOfReachStretchesTheLegStraightTowardsItsTarget) {
  leg.Target->SetPosition({0, -5, 0});
  IkSolver::SolveTwoBoneIK(leg, 1, 1);
  ExpectNear(leg.Mid->Position(), {0, -1, 0});
  ExpectNear(leg.Tip->Position(), {0, -2, 0});
}

TEST_F(IkSolverTest, AStraightLegBendsToo) {
  // Puts hip, knee and foot on one line, so the bones themselves give no plane to bend in.
  leg.Tip->SetLocalPosition({0, 1, 0});
  leg.Target->SetPosition({0.5f, 1.2f, 0});
  IkSolver::SolveTwoBoneIK(leg, 1, 1);
  ExpectNear(leg.Tip->Position(), leg.Target->Position());
}

// As the hero's feet keep to the ground while he stands, and let go as he walks.
TEST_F(IkSolverTest, AfterEachFrameTheFootKeepsToItsTargetOnlyWhileTheLockWeighsAnything) {
  leg.Target->SetPosition({1.2f, 0.4f, 0.3f});
  const Vector3 animated = leg.Tip->Position();
  Step();
  // The rig's weight of 0.009 must count as none: a pull in proportion would lower the foot by 0.6
  // * 0.009 = 0.0054, more than the 0.001 allowed.
  ExpectNear(leg.Tip->Position(), animated);

  rig->GetComponent<IkSolver>()->SetLerpValue(1);
  Step();
  ExpectNear(leg.Tip->Position(), leg.Target->Position());
}

TEST_F(IkSolverTest, TheAngleOfATriangleIsFoundFromItsSidesAndSidesThatMakeNoneGiveAStraightLine) {
  EXPECT_NEAR(IkSolver::TriangleAngle(std::sqrt(2.0f), 1, 1), Pi / 2, 1e-5f);
  // The first side lies opposite the angle. Here the cosine would be (1 + 1 - 25) / 2 = -11.5, for
  // which a bare acos gives NaN.
  EXPECT_NEAR(IkSolver::TriangleAngle(5, 1, 1), Pi, 1e-5f);
  EXPECT_NEAR(IkSolver::TriangleAngle(0, 1, 1), 0, 1e-3f);
}

}  // namespace
}  // namespace torvane
