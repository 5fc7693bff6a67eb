#include <gtest/gtest.h>

#include "game/battle/ai/game_ai_math.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

using AiGeometryTest = EngineTest;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_LT(Vector3::Distance(actual, expected), 1e-4f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(AiGeometryTest, TheChaseAndTheAimFollowTheRoomsGeometry) {
  using namespace GameAiMath;
  EXPECT_FLOAT_EQ(CalculateScatterAngle(6, 6, 30, 70, 120), 70) << "at the near end, the narrow limit";
  EXPECT_FLOAT_EQ(CalculateScatterAngle(18, 6, 30, 70, 120), 95);
  EXPECT_FLOAT_EQ(CalculateScatterAngle(40, 6, 30, 70, 120), 120) << "beyond the far end, the wide one";

  ExpectNear(CalculateRamPosition({0, 0, 0}, {0, 0, 5}), {0, 0, 6}, "a ram runs one unit past its target");
  ExpectNear(CorrectUnnecessaryLinearDistance({1, 0, 1}, {1, 0, 3}, 5), {1, 0, 3}, "a near end is kept");
  ExpectNear(CorrectUnnecessaryLinearDistance({1, 0, 1}, {1, 0, 11}, 4), {1, 0, 5}, "a far one is cut to the reach");

  ExpectNear(CalculateNearestNormal({1, 0, 1}), Vector3::Right, "a tie goes to the earlier axis");
  ExpectNear(CalculateNearestNormal({0.2f, 0, -0.9f}), Vector3::Back, "a wall to the south");
  ExpectNear(CalculateNearestNormal({-0.7f, 0.5f, 0.3f}), Vector3::Left, "the height is no axis");
}

// A teleport near a wall goes away from it, one of a few steep or diagonal ways, never one in between.
TEST_F(AiGeometryTest, ATeleportNearAWallLeadsAwayFromIt) {
  const LevelBounds room{{0, 0, 0}, {0, 0, 20}, {10, 0, 20}, {10, 0, 0}};
  EXPECT_FLOAT_EQ(room.GetDistanceToWest({3, 0, 7}), 3);
  EXPECT_FLOAT_EQ(room.GetDistanceToEast({3, 0, 7}), 7);
  EXPECT_FLOAT_EQ(room.GetDistanceToSouth({3, 0, 7}), 7);
  EXPECT_FLOAT_EQ(room.GetDistanceToNorth({3, 0, 7}), 13);

  const auto isOneOf = [](float value, std::initializer_list<float> allowed) {
    return std::ranges::any_of(allowed, [&](float each) { return std::abs(each - value) < 1e-4f; });
  };
  for (int draw = 0; draw < 40; ++draw) {
    // Beside the west wall, away from the others: east, and either way along it.
    const Vector3 fromWest = AiCalculationsHelpers::CalculateTeleportDirection({1, 0, 10}, 3, room);
    const float z = fromWest.z / fromWest.x;  // undoes the normalising: x was 0.5 or 1, z -1 or 1
    EXPECT_NEAR(fromWest.Magnitude(), 1, 1e-4f);
    EXPECT_EQ(fromWest.y, 0);
    EXPECT_TRUE(fromWest.x > 0 && (isOneOf(z, {1, -1}) || isOneOf(z, {2, -2}))) << fromWest.x << " " << fromWest.z;

    // In the north-east corner: back towards the middle on both axes.
    const Vector3 fromCorner = AiCalculationsHelpers::CalculateTeleportDirection({9, 0, 19}, 3, room);
    EXPECT_TRUE(fromCorner.x < 0 && fromCorner.z < 0) << fromCorner.x << " " << fromCorner.z;
  }
}

}  // namespace
}  // namespace torvane
