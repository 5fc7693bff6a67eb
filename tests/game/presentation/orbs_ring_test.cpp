#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/game/run_abilities_test.h"

namespace torvane {
namespace {

using OrbsRingTest = RunAbilitiesTest;

float AngleOf(Vector3 local) { return std::atan2(local.x, local.z) * Rad2Deg; }

// Each pick of orbs adds a pair to the one ring round the hero: the pair stands face to face across it, and all the
// orbs stand evenly round it, however many pairs there are.
TEST_F(OrbsRingTest, EachPairOfOrbsStandsOppositeItselfAndAllStandEvenlyRoundTheHero) {
  ASSERT_TRUE(BeginWithAStillSlime());
  GiveEffect("SparkOrbs");
  GiveEffect("EmberOrbs");
  StepSeconds(0.5f);

  Ref<Transform> ring;
  for (const Ref<SceneObject>& root : SceneManager::AllRoots(true)) {
    if (root->name == "SpheresRoot") ring = root->GetTransform();
  }
  ASSERT_TRUE(ring);
  ASSERT_EQ(ring->ChildCount(), 4) << "two pairs, in the order in which they were hung on it";
  std::vector<float> angles;
  for (int i = 0; i < ring->ChildCount(); ++i) angles.push_back(AngleOf(ring->GetChild(i)->LocalPosition()));

  const auto apart = [](float a, float b) { return std::fmod(std::abs(a - b) + 360, 360.0f); };
  EXPECT_NEAR(apart(angles[0], angles[1]), 180, 0.5f);
  EXPECT_NEAR(apart(angles[2], angles[3]), 180, 0.5f);
  const float between = apart(angles[0], angles[2]);
  EXPECT_NEAR(std::min(between, 360 - between), 90, 0.5f) << "the second pair stands across the first";
}

}  // namespace
}  // namespace torvane
