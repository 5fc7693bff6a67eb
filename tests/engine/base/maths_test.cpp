#include "engine/base/maths.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <set>

#include "engine/base/animation_curve.h"
#include "engine/base/gradient.h"
#include "engine/base/maths/triangle_tree.h"
#include "engine/base/random.h"

namespace engine {
namespace {

bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 2e-3f; }

TEST(Maths, RoundsHalfToEvenAndSaturates) {
  const std::pair<double, int> cases[] = {{0.5, 0},        {1.5, 2},         {2.5, 2}, {-2.5, -2},
                                          {1e20, INT_MAX}, {-1e20, INT_MIN}, {NAN, 0}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt(value), rounded) << value;
  EXPECT_EQ(ToInt64(1e30), INT64_MAX);
}

TEST(Maths, SpaceIsLeftHandedAndEulerAnglesGoZXY) {
  EXPECT_PRED2(Near, Quaternion::Euler(0, 90, 0) * Vector3::Forward, Vector3::Right);
  EXPECT_PRED2(Near, Quaternion::Euler(90, 0, 0) * Vector3::Forward, Vector3::Down);
  EXPECT_PRED2(Near, Quaternion::Euler(90, 90, 90) * Vector3::Right, Vector3::Right);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward, Vector3::Right, Vector3::Up), 90, 1e-3);
  for (const Vector3 angles : {Vector3(10, 20, 30), Vector3(350, 200, 0), Vector3(90, 40, 0), Vector3()}) {
    EXPECT_PRED2(Near, Quaternion::Euler(angles).EulerAngles(), angles);
  }
}

TEST(Maths, DegenerateDirectionsGiveUsableAnswers) {
  EXPECT_EQ(Vector3::Zero.Normalized(), Vector3::Zero);
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero), Quaternion::Identity);
  for (const Vector3 way : {Vector3::Up, Vector3::Back, Vector3(1, 2, -3).Normalized()}) {
    EXPECT_PRED2(Near, Quaternion::LookRotation(way) * Vector3::Forward, way);
    EXPECT_PRED2(Near, Quaternion::FromToRotation(Vector3::Forward, way) * Vector3::Forward, way);
  }
  EXPECT_NEAR(Vector3::RotateTowards(Vector3::Forward, Vector3::Back, Pi / 2, 0).y, 0, 1e-5) << "stays on the ground";
}

TEST(Maths, MatricesAgreeWithRotationsAndInvertWhenFlat) {
  const Quaternion rotation = Quaternion::Euler(20, 50, 70);
  const Matrix4 matrix = Matrix4::TRS({1, 2, 3}, rotation, {2, 3, 4});
  EXPECT_PRED2(Near, matrix.MultiplyPoint(Vector3::One), Vector3(1, 2, 3) + rotation * Vector3(2, 3, 4));
  EXPECT_PRED2(Near, (matrix.Inverse() * matrix).MultiplyPoint({5, 6, 7}), Vector3(5, 6, 7));
  EXPECT_PRED2(Near, Matrix4::TRS({4, 0, 0}, {}, {2, 2, 0}).Inverse().MultiplyPoint({6, 2, 0}), Vector3(1, 1, 0));
}

TEST(Maths, AParentTimesALocalPoseIsTheFullProductToTheBit) {
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  // A mirrored parent leaves negative zeros in the sum, which its translation's zero terms turn positive.
  const std::pair<Pose, Pose> cases[] = {
      {{{1, 2, 3}, {}, {-1, -1, -1}}, {{}, {}, Vector3::One}},
      {{{-4, 0, 5}, Quaternion::Euler(0, 180, 0), {1, 1, 1}}, {{-0.0f, 2, -1}, {-0.0f, 0, -0.0f, 1}, {2, 2, 2}}},
      {{{3, -2, 1}, Quaternion::Euler(20, 50, 70), {2, 0, 3}}, {{1, 1, 1}, Quaternion::Euler(-90, 10, 0), {1, -3, 1}}},
  };
  for (const auto& [parent, local] : cases) {
    const Matrix4 above = Matrix4::TRS(parent.position, parent.rotation, parent.scale);
    const Matrix4 composed = above.TimesTRS(local.position, local.rotation, local.scale);
    const Matrix4 product = above * Matrix4::TRS(local.position, local.rotation, local.scale);
    EXPECT_EQ(std::memcmp(&composed, &product, sizeof product), 0) << parent.position;
  }
}

TEST(Maths, SmoothDampArrivesWithoutOvershooting) {
  float value = 0, velocity = 0;
  for (int frame = 0; frame < 200; ++frame) {
    value = SmoothDamp(value, 10, velocity, 0.2f, Infinity, 0.02f);
    ASSERT_LE(value, 10);
  }
  EXPECT_NEAR(value, 10, 1e-3);
  EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 20, 15), 365);
}

TEST(Maths, CurvesGradientsAndColours) {
  const AnimationCurve line = AnimationCurve::Linear(0, 2, 4, 10);
  EXPECT_FLOAT_EQ(line.Evaluate(1), 4);
  EXPECT_FLOAT_EQ(line.Evaluate(9), 10);
  EXPECT_EQ(Gradient::Even({Color::Black, Color::White}).Evaluate(0.5f), Color::Gray);
  EXPECT_EQ(Color::Parse("#ffc53d80")->ToHexRgba(), "FFC53D80");
  EXPECT_EQ(Color::Parse("#f00"), Color::Red);
  EXPECT_FALSE(Color::Parse("#ffc5zz"));
  const Color gold = *Color::Parse("#ffc53d80");
  EXPECT_EQ(Color::FromPacked(gold.Packed()), gold);
}

// A remembered segment is only a place to start looking: whatever it says, and in whatever order the times come, the
// answer is the one that a search from scratch gives, bit for bit.
TEST(Maths, ACurveGivesTheSameAnswerWhateverSegmentItRemembers) {
  AnimationCurve looped = AnimationCurve::Smooth({{0, 0}, {0.25f, 1}, {0.25f, 1}, {0.6f, -2}, {1, 0}});
  looped.wrapMode = WrapMode::Loop;
  AnimationCurve stepped;
  for (const float time : {0.f, 0.5f, 0.5f, 1.f}) stepped.AddKey({time, time * 4, Infinity, Infinity});
  const float times[] = {0.1f, 0.5f, 0.3f, 0.3f, 0.1f, 0.25f, 0.f, 1.f, -0.2f, 1.7f, 0.599f, 0.6f, 0.5f, NAN, 0.05f};
  for (const AnimationCurve& curve : {looped, stepped, AnimationCurve::Linear(0, 2, 4, 10), AnimationCurve()}) {
    for (const int start : {-1, 0, 2, 99}) {
      int segment = start;
      for (const float time : times) {
        const float fresh = curve.Evaluate(time), remembered = curve.Evaluate(time, segment);
        EXPECT_TRUE(std::bit_cast<uint32_t>(fresh) == std::bit_cast<uint32_t>(remembered))
            << "at " << time << " from segment " << start << ": " << fresh << " against " << remembered;
      }
    }
  }
}

TEST(Maths, ABoxMovesTheNearestWayOffWhatItCoversAndStaysInItsArea) {
  const Rect area(0, 0, 100, 100);
  // A row of two buttons along the bottom, with a gap narrower than the box between them.
  const std::vector<Rect> row{{20, 0, 20, 20}, {44, 0, 20, 20}};
  const struct {
    Rect box;
    Vector2 move;
  } cases[] = {
      {{0, 50, 10, 10}, {0, 0}},      // clear of both already
      {{36, 5, 10, 10}, {0, 15.5f}},  // in the gap: up over both, not into either beside it
      {{22, 15, 10, 10}, {0, 5.5f}},  // just over the first: the least move up
      {{15, 5, 10, 10}, {-5.5f, 0}},  // at the first one's left edge: aside
      {{66, 0, 10, 10}, {0, 0}},      // beside the second, touching nothing
      {{0, 0, 100, 10}, {0, 20.5f}},  // as wide as the area: only up
  };
  for (const auto& [box, move] : cases) {
    const Vector2 found = MoveOff(box, row, area);
    EXPECT_NEAR(found.x, move.x, 1e-4f) << box.x << ", " << box.y;
    EXPECT_NEAR(found.y, move.y, 1e-4f) << box.x << ", " << box.y;
  }
  // Nowhere to go: it stays where it is.
  const Rect everywhere{0, 0, 100, 100};
  EXPECT_EQ(MoveOff({0, 0, 10, 10}, {&everywhere, 1}, area), Vector2::Zero);
}

TEST(Maths, ASegmentCrossesABoxOrATriangleOnlyThroughItsInside) {
  const Bounds box = Bounds::MinMax({0, 0, 0}, {2, 2, 2});
  const std::array<Vector3, 3> triangle{Vector3{0, 0, 5}, Vector3{4, 0, 5}, Vector3{0, 4, 5}};
  const struct {
    Vector3 from, to;
    bool box, triangle;
  } cases[] = {
      {{-1, 1, 1}, {3, 1, 1}, true, false},       // straight through the box
      {{1, 1, 1}, {1, 1, 1.5f}, true, false},     // starting inside it
      {{-1, 3, 1}, {3, 3, 1}, false, false},      // over it
      {{-1, 2, 1}, {3, 2, 1}, false, false},      // along its top face only
      {{-1, 1, 1}, {-0.5f, 1, 1}, false, false},  // short of it
      {{1, 1, 4}, {1, 1, 6}, false, true},        // through the triangle
      {{3, 3, 4}, {3, 3, 6}, false, false},       // beside its long side
      {{1, 1, 4}, {1, 1, 4.9f}, false, false},    // short of it
      {{1, 1, 5}, {5, 1, 5}, false, false},       // in its plane
  };
  for (const auto& [from, to, throughTheBox, throughTheTriangle] : cases) {
    EXPECT_EQ(box.Crosses(from, to), throughTheBox) << from.x << ", " << from.y << ", " << from.z;
    EXPECT_EQ(SegmentCrossesTriangle(triangle, from, to), throughTheTriangle)
        << from.x << ", " << from.y << ", " << from.z;
  }
}

// The tree answers as trying every triangle would: segments from far off, as a camera looks, to a heap of small
// triangles, a third of them edge to edge as a mesh's are, ending at a corner, at an edge's middle or anywhere across
// the heap; and again once the heap has been turned, scaled and moved.
TEST(Maths, ATriangleTreeIsCrossedWhereOneOfItsTrianglesIs) {
  RandomSource random(3);
  const auto point = [&](float reach) {
    return Vector3{random.RangeFloat(-reach, reach), random.RangeFloat(0, reach), random.RangeFloat(-reach, reach)};
  };
  const Vector3 heap{100, 0, -40};
  std::vector<std::array<Vector3, 3>> triangles;
  for (int i = 0; i < 300; ++i) {
    const Vector3 corner = heap + point(20);
    triangles.push_back({corner, corner + point(2), corner + point(2)});
    if (i % 3 == 0) triangles.push_back({triangles.back()[1], triangles.back()[2], corner + point(2)});
  }
  int crossed = 0;
  const auto check = [&](const TriangleTree& tree, const Matrix4& place) {
    ASSERT_EQ(tree.Triangles().size(), triangles.size());
    std::vector<std::array<Vector3, 3>> placed;
    for (const std::array<Vector3, 3>& triangle : triangles)
      placed.push_back(
          {place.MultiplyPoint(triangle[0]), place.MultiplyPoint(triangle[1]), place.MultiplyPoint(triangle[2])});
    for (int i = 0; i < 4000; ++i) {
      const std::array<Vector3, 3>& near = placed[random.RangeInt(0, static_cast<int>(placed.size()))];
      const Vector3 eye = place.MultiplyPoint(heap + Vector3{0, 150, -110} + point(50));
      const Vector3 to = i % 3 == 0   ? near[i % 2]
                         : i % 3 == 1 ? (near[0] + near[1]) / 2
                                      : place.MultiplyPoint(heap + point(25));
      const bool expected = std::ranges::any_of(
          placed, [&](const std::array<Vector3, 3>& triangle) { return SegmentCrossesTriangle(triangle, eye, to); });
      crossed += expected ? 1 : 0;
      ASSERT_EQ(tree.CrossedBy(eye, to), expected) << i;
    }
  };
  const TriangleTree tree(triangles);
  check(tree, Matrix4::Identity);
  const Matrix4 place = Matrix4::TRS({-7.5f, 0.25f, 3}, Quaternion::Euler(10, 35, 0), {1.5f, 1, 0.5f});
  check(tree.Transformed(place), place);
  EXPECT_GT(crossed, 1000);
  EXPECT_FALSE(TriangleTree().CrossedBy(Vector3::Zero, Vector3::One));
}

TEST(RandomSource, RepeatsForASeedAndLeavesOutTheUpperInteger) {
  RandomSource first(7), second(7);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int value = first.RangeInt(-2, 3);
    ASSERT_EQ(value, second.RangeInt(-2, 3));
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set{-2, -1, 0, 1, 2}));
  EXPECT_EQ(first.RangeInt(4, 4), 4);
}

}  // namespace
}  // namespace engine
