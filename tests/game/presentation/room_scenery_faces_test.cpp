#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/random.h"
#include "game/presentation/environment/room_scenery.h"

namespace torvane {
namespace {

/// The quick answer for the faces that turn away from every eye at once must be the one that asking each eye gives:
/// over the whole sphere of ways a face can turn, and most closely where they part, about the edge of what is seen.
TEST(RoomSceneryFacesTest, LeavesOutJustTheFacesThatNoEyeSees) {
  int never = 0, checked = 0, differing = 0;
  const auto expectSame = [&](Vector3 outwards) {
    outwards = outwards.Normalized();
    const bool seenByNone = RoomScenery::IsSeenByNoEye(outwards);
    if (RoomScenery::IsNeverSeen(outwards) != seenByNone && differing++ == 0)
      ADD_FAILURE() << "first differing at " << outwards.x << ", " << outwards.y << ", " << outwards.z;
    never += seenByNone;
    ++checked;
  };
  // Every way, a third of a degree apart in height and round.
  for (float up = -90; up <= 90; up += 1.f / 3) {
    for (float round = -180; round < 180; round += 1.f / 3) {
      const float height = up * Deg2Rad, turn = round * Deg2Rad;
      expectSame({std::cos(height) * std::sin(turn), std::sin(height), std::cos(height) * std::cos(turn)});
    }
  }
  RandomSource random(7);
  for (int i = 0; i < 200'000; ++i) expectSame(random.OnUnitSphere());
  // Faces of real models are often level, upright or turned by a whole number of degrees.
  for (const Vector3 outwards : {Vector3::Up, Vector3::Down, Vector3::Left, Vector3::Right, Vector3::Forward,
                                 Vector3::Back, Vector3(1, 1, 1), Vector3(0, -1, 1), Vector3(1, 0, 1)})
    expectSame(outwards);
  EXPECT_EQ(differing, 0);
  // Both answers occur in plenty, so neither side was tested on a handful.
  EXPECT_GT(never, checked / 5);
  EXPECT_LT(never, checked * 4 / 5);
}

}  // namespace
}  // namespace torvane
