#include "game/battle/characters/hero/scale_rig_constraint.h"

#include "engine/animation/animator.h"
#include "engine/animation/rig.h"
#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

/// A bone that an animation lifts by 2 and widens by half, under a constraint that would make it twice as large and
/// raise it by 1 from its rest pose.
class ScaleRigConstraintTest : public EngineTest {
 protected:
  void SetUp() override {
    Content::AddFile("test/scaled.yaml", R"(
Animator:
  controller:
    clips: {Lift: {length: 1, loop: true, tracks: {body.y: 2, body.sx: 1.5}}}
    layers: {Base: {states: {Lift: {}}}}
children: [{name: body, position: [1, 1, 0], scale: [2, 2, 2]}]
)");
    const Ref<SceneObject> model = Instantiate(Assets::Load<SceneObject>("test/scaled"));
    body = model->GetTransform()->Find("body");
    constraint = model->AddComponent<ScaleRigConstraint>();
    constraint->scaleData.push_back({.scale = {4, 4, 4}, .position = {1, 2, 0}, .transform = body});
  }

  Ref<Transform> body;
  Ref<ScaleRigConstraint> constraint;
};

TEST_F(ScaleRigConstraintTest, TheScaleReplacesTheAnimatedOneAndThePositionShiftsItByTheWeight) {
  struct Case {
    float weight, scale, height;
  };
  // Weight 0 holds the rest scale against the animation's; weights beyond 0 to 1 are clamped.
  const Case cases[] = {{0, 2, 3}, {0.5f, 3, 3.5f}, {1, 4, 4}, {2, 4, 4}, {-1, 2, 3}};
  const Ref<RigBuilder> rig = constraint->GetSceneObject()->AddComponent<RigBuilder>();
  for (const auto& [weight, scale, height] : cases) {
    constraint->weight = weight;
    Step(3);
    EXPECT_EQ(body->LocalScale(), Vector3::One * scale) << "weight " << weight;
    EXPECT_FLOAT_EQ(body->LocalPosition().y, height) << "weight " << weight;
  }
  rig->SetEnabled(false);
  Step();
  EXPECT_EQ(body->LocalScale(), Vector3(3, 2, 2)) << "The animation has the bone back";
}

TEST_F(ScaleRigConstraintTest, ABoneListWithAMissingBoneIsLeftOutOfTheRig) {
  constraint->scaleData.push_back({});
  EXPECT_FALSE(constraint->IsValid());
  constraint->GetSceneObject()->AddComponent<RigBuilder>();
  Step(3);
  EXPECT_EQ(body->LocalScale(), Vector3(3, 2, 2));
}

}  // namespace
}  // namespace torvane
