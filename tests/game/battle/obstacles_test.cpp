/*
 * Plays one drawn room under each of four biome looks and probes it with spheres to see which
 * cells its wide props block. A table of footprints drives the checks: the cells a prop must take,
 * low down and at shot height, and those next to it that must stay open.
 */
#include "engine/physics/physics.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// Each biome dresses the wide props of the rooms in its own way; the cells they take must not change with the look.
class ObstaclesTest : public RoomTest, public testing::WithParamInterface<EnvironmentType> {
 protected:
  static bool Walls(int x, int z, float height) {
    // Colliders on other layers do not count as walls here.
    return Physics::CheckSphere(CellCenter(x, z) + Vector3::Up * height, 0.4f, LayerMask::GetMask({"NavMesh"}));
  }
};

TEST_P(ObstaclesTest, WidePropsFillTheCellsTheirSymbolsClaim) {
  PlayRoom(R"(
    .........
    .........
    .........
    .........
    0........
    .........
    [...(....
    .........
    ]...+....
    .........
    .........
    ....@....
    .........)",
           YamlNode(), GetParam());
  struct Footprint {
    char symbol;
    std::vector<Vector2Int> cells;
    std::vector<Vector2Int> beside;
    bool tall;
  };
  // The lowest line of the drawing is z = 0, so '0' in the fifth of thirteen lines stands at z = 8
  // and spreads right and down from there. Below '[' the cell {0, 4} belongs to ']', so the open
  // cell checked is {0, 3}.
  const Footprint footprints[] = {
      {'0', {{0, 8}, {1, 8}, {0, 7}, {1, 7}}, {{2, 8}, {0, 9}, {2, 7}}, true},
      {'[', {{0, 6}, {0, 5}}, {{1, 6}, {1, 5}, {0, 4 - 1}}, true},
      {'(', {{4, 6}, {5, 6}}, {{3, 6}, {6, 6}, {4, 5}}, false},
      {']', {{0, 4}, {1, 4}}, {{2, 4}, {0, 3}}, true},
      {'+', {{4, 4}}, {{3, 4}, {5, 4}}, false},
  };
  for (const Footprint& prop : footprints) {
    for (const Vector2Int cell : prop.cells) {
      EXPECT_TRUE(Walls(cell.x, cell.y, 0.7f)) << prop.symbol << " leaves " << cell.x << "," << cell.y << " open";
      EXPECT_EQ(Walls(cell.x, cell.y, 2.5f), prop.tall) << prop.symbol << " at shot height";
    }
    for (const Vector2Int cell : prop.beside)
      EXPECT_FALSE(Walls(cell.x, cell.y, 0.7f)) << prop.symbol << " spills onto " << cell.x << "," << cell.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Biomes, ObstaclesTest,
                         testing::Values(EnvironmentType::Forest_2, EnvironmentType::Desert_1, EnvironmentType::Snow,
                                         EnvironmentType::Burning_Village),
                         [](const testing::TestParamInfo<EnvironmentType>& info) { return EnumName(info.param); });

}  // namespace
}  // namespace torvane
