#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/yaml.h"
#include "game/prelude.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

/// A part whose place is random within a box and whose size is always doubled; its turn is its own.
constexpr char kRandomPart[] = R"(
RandomTransformWithLateUpdate:
  _randomTransforms:
    - _randomPosition: {_needRandom: true, _min: [1, 2, 3], _max: [2, 3, 4]}
      _randomRotation: {_needRandom: false, _min: [0, 0, 0], _max: [0, 90, 0]}
      _randomScale: {_needRandom: true, _min: [2, 2, 2], _max: [2, 2, 2]}
      _target: part
children: [{name: part, position: [9, 9, 9], rotation: [0, 30, 0]}]
)";

class RandomTransformTest : public EngineTest {
 protected:
  static bool InBox(Vector3 position) {
    return position.x >= 1 && position.x <= 2 && position.y >= 2 && position.y <= 3 && position.z >= 3 &&
           position.z <= 4;
  }

  Ref<SceneObject> effect = Spawn(kRandomPart);
  Ref<Transform> part = effect->GetTransform()->Find("part");
};

TEST_F(RandomTransformTest, APartKeepsItsDrawnPoseAgainstItsAnimationAndDrawsAnotherWhenShownAgain) {
  Step();
  const Vector3 drawn = part->LocalPosition();
  EXPECT_TRUE(InBox(drawn)) << drawn.x << " " << drawn.y << " " << drawn.z;
  EXPECT_EQ(part->LocalScale(), Vector3(2, 2, 2));
  const Quaternion ownTurn = part->LocalRotation();

  // As an animation of the part would.
  part->SetLocalPosition({0, 0, 0});
  part->SetLocalScale({1, 1, 1});
  Step();
  EXPECT_EQ(part->LocalPosition(), drawn);
  EXPECT_EQ(part->LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(part->LocalRotation(), ownTurn) << "A turn that is not random was set";

  effect->SetActive(false);
  effect->SetActive(true);
  Step();
  EXPECT_TRUE(InBox(part->LocalPosition()));
  EXPECT_NE(part->LocalPosition(), drawn);
}

/// A ring of three copies of a hidden effect, circling the object.
constexpr char kRing[] = R"(
SpawnRotatingObjects: {ObjectCount: 3, Radius: 2, RotateSpeed: 90, RotatingObject: effect}
children: [{name: effect, active: false, SetActiveSwitchComponent: {_switchGameObject: .}}]
)";

class RingOfEffectsTest : public EngineTest {};

TEST_F(RingOfEffectsTest, GoesWithTheObjectItCircles) {
  const auto ring = Prefabs::Build(YamlNode::Parse(kRing));
  const int objectsBefore = CountLive("SceneObject");
  const Ref<SceneObject> owner = Instantiate(ring);
  Step();
  // The owner and its hidden effect, the ring's centre and its three copies.
  EXPECT_EQ(CountLive("SceneObject"), objectsBefore + 6);

  Destroy(owner);
  Step();
  EXPECT_EQ(CountLive("SceneObject"), objectsBefore);
  EXPECT_EQ(CountLive("SetActiveSwitchComponent"), 1) << "Only the template's should be left";

  // And with everything else, as the game closes.
  Instantiate(ring);
  Step();
  Restart();
}

// A crater is taken away once its particles have played, those on its root or else on its first child: one without any
// would be laid and left for good, so the check refuses it, whether it is a part of the trail's prefab or one of its
// own.
class TrailTest : public EngineTest {};

TEST_F(TrailTest, TheCheckRefusesATrailWhoseCratersHaveNoParticles) {
  Content::AddFile(
      "prefabs/test/trails.set.yaml",
      "rooted: {WaySpawner: {craterPrefab: crater}, children: [{name: crater, particles: {life: 1}}]}\n"
      "nested: {WaySpawner: {craterPrefab: crater}, children: [{name: crater, children: [{particles: {life: 1}}]}]}\n"
      "bare: {WaySpawner: {craterPrefab: crater}, children: [{name: crater}]}\n"
      "borrowed: {WaySpawner: {craterPrefab: prefabs/test/stone}}\n");
  Content::AddFile("prefabs/test/stone.yaml", "{children: [{name: pebble}, {particles: {life: 1}}]}");
  EXPECT_THAT(
      ContentCheck::Run("prefabs/test"),
      testing::UnorderedElementsAre(testing::HasSubstr("trails.set.yaml:3: WaySpawner: craterPrefab: a crater lasts"),
                                    testing::HasSubstr("trails.set.yaml:4: WaySpawner: craterPrefab: a crater lasts")));
}

}  // namespace
}  // namespace torvane
