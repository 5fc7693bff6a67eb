#include <algorithm>
#include <array>
#include <vector>

#include "engine/assets/prefabs.h"
#include "engine/async/time.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_test.h"

namespace engine {
namespace {

/// A streak behind an object that the test moves along x, one move a frame.
class TrailTest : public EngineTest {
 protected:
  void Spawn(float time, bool autodestruct = false) {
    const std::string yaml = "{trail: {width: 0, time: " + std::to_string(time) +
                             ", autodestruct: " + (autodestruct ? "true" : "false") + "}}";
    object = EngineTest::Spawn(yaml);
    trail = object->GetComponent<TrailRenderer>();
    trail->SetPositions(std::array{Vector3::Zero});
  }

  void Fly(int frames, float speed) {
    for (int i = 0; i < frames; ++i) {
      x += speed;
      object->GetTransform()->SetPosition({x, 0, 0});
      Step();
    }
  }

  /// Where the streak ends, behind the object.
  float Tail() const { return trail->GetBounds().Min().x; }

  Ref<SceneObject> object;
  Ref<TrailRenderer> trail;
  float x = 0;
};

TEST_F(TrailTest, TheStreakReachesBackAsFarAsTheObjectWentInItsTime) {
  struct Case {
    float time;
    float speed;
    int points;  // the most that it holds
  };
  // A point a frame for a few frames; for many, past any size that it starts with; and one every third frame.
  for (const auto [time, speed, points] : {Case{0.06f, 1, 5}, Case{0.5f, 1, 27}, Case{0.16f, 0.3f, 4}}) {
    Spawn(time);
    x = 0;
    Fly(30, speed);
    for (int frame = 0; frame < 60; ++frame) {
      Fly(1, speed);
      EXPECT_LE(trail->PositionCount(), points) << time;
      EXPECT_GE(trail->PositionCount(), points - 2) << time;
      EXPECT_NEAR(trail->GetBounds().Max().x, x, 1e-4 * x) << time;
      EXPECT_NEAR(Tail(), std::max(x - speed * time / Time::kFixedStep, 0.f), 1e-3 * x) << time << " " << frame;
    }
    Destroy(object);
    Step();
  }
}

TEST_F(TrailTest, AStoppedStreakShrinksToItsObjectAndMayTakeItAlong) {
  Spawn(0.2f);
  Fly(30, 1);
  trail->SetEmitting(false);
  Step(5);
  EXPECT_GT(trail->PositionCount(), 1);
  EXPECT_GT(Tail(), x - 10);
  Step(10);
  EXPECT_EQ(trail->PositionCount(), 0);
  // Switched off and on again, it stays stopped.
  object->SetActive(false);
  Step();
  object->SetActive(true);
  Fly(5, 1);
  EXPECT_EQ(trail->PositionCount(), 0);

  // Emptied and filled again: the ring starts afresh.
  trail->SetPositions(std::array{Vector3{-3, 0, 0}, Vector3{-2, 0, 0}, Vector3{-1, 0, 0}, Vector3::Zero,
                                 Vector3{1, 0, 0}, Vector3{2, 0, 0}});
  EXPECT_EQ(trail->PositionCount(), 6);
  EXPECT_EQ(trail->GetBounds(), Bounds::MinMax({-3, 0, 0}, {2, 0, 0}));

  Spawn(0.2f, true);
  Fly(30, 1);
  Step(15);
  EXPECT_FALSE(object);
}

TEST_F(TrailTest, StreaksKeepTheirOwnPointsWhileOthersAreSwitchedOffAndOn) {
  // Side by side, one at each z, a unit a frame along x from the first frame on: switching most of them off closes up
  // the list that the frame walks, and one switched on again starts afresh.
  constexpr int kCount = 10;
  std::vector<Ref<SceneObject>> objects;
  std::vector<Ref<TrailRenderer>> trails;
  for (int i = 0; i < kCount; ++i) {
    objects.push_back(EngineTest::Spawn("{trail: {width: 0, time: 10}}"));
    objects.back()->GetTransform()->SetPosition({0, 0, static_cast<float>(i)});
    trails.push_back(objects.back()->GetComponent<TrailRenderer>());
  }
  const auto fly = [&](int from, int to) {
    for (int frame = from; frame <= to; ++frame) {
      for (int i = 0; i < kCount; ++i) objects[i]->GetTransform()->SetPosition({float(frame), 0, float(i)});
      Step();
    }
  };
  fly(1, 5);
  const std::array off = {0, 2, 3, 5, 6, 8};
  for (const int i : off) objects[i]->SetActive(false);
  fly(6, 10);
  objects[3]->SetActive(true);
  fly(11, 12);
  for (int i = 0; i < kCount; ++i) {
    const bool stayedOn = std::ranges::find(off, i) == off.end();
    if (i == 3) {
      EXPECT_EQ(trails[i]->PositionCount(), 2) << i;
      EXPECT_EQ(trails[i]->GetBounds().Min().x, 11) << i;
    } else if (stayedOn) {
      EXPECT_EQ(trails[i]->PositionCount(), 12) << i;
      EXPECT_EQ(trails[i]->GetBounds().Min().x, 1) << i;
    } else {
      EXPECT_EQ(trails[i]->PositionCount(), 0) << i;
      continue;
    }
    EXPECT_EQ(trails[i]->GetBounds().Max().x, 12) << i;
    EXPECT_EQ(trails[i]->GetBounds().center.z, i) << i;
  }
}

TEST_F(TrailTest, AStreakFollowsTheTransformThatReplacesItsObjectsOwn) {
  Spawn(10);
  Fly(3, 1);
  const Ref<RectTransform> replacement = object->AddComponent<RectTransform>();
  ASSERT_EQ(object->GetTransform(), replacement);
  replacement->SetPosition({0, 0, 5});
  Step();
  trail->SetEmitting(false);  // so that the bounds hold the points alone
  EXPECT_EQ(trail->PositionCount(), 5);
  EXPECT_EQ(trail->GetBounds().Max().z, 5) << "a point at the new transform's place, not the old one's";
}

}  // namespace
}  // namespace engine
