#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/battle/room/levels/room_paths.h"
#include "game/battle/torvane_context.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/presentation/environment/i_game_environment_links.h"
#include "game/presentation/environment/room_scenery.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

struct TrapRoom {
  const char* name;
  EnvironmentType environment;
};

void PrintTo(const TrapRoom& room, std::ostream* out) { *out << room.name; }

/// A room of the campaign, as the game loads it, dressed as a biome whose floor has details.
class FloorDetailsTest : public RoomTest, public testing::WithParamInterface<TrapRoom> {
 protected:
  /// Plays a bare room of 13 rows, whose details lie all over its floor, then walks on into this one.
  Shared<LevelInfoData> PlayTrapRoom() {
    const Shared<LevelInfoData> room = RoomGrids::Unpacked(GetParam().name);
    room->EnvironmentType = GetParam().environment;
    PlayRoom("....@....", YamlNode::Parse("{}"), GetParam().environment);
    TorvaneContext::GetHooks().GetCustomLevelData = {kNoOwner, [room] { return room; }};
    WaitForStage(GameStage::AfterBattle);
    WalkOnToTheNextRoom();
    return room;
  }

  static Ref<RoomScenery> Scenery() {
    const Ref<EnvironmentSubLevelData> subLevel = Get<LocalDataBase>()->EnvironmentSceneLinks->GetCurrentSubLevel();
    return subLevel->EnvironmentParentGo->GetComponent<RoomScenery>();
  }
};

/// How far a spot on the floor lies from a cell's square, in the room's own space.
float DistanceToCell(Vector2 spot, Vector2Int cell) {
  const Vector2 low = cell.ToVector2() * kCellSize, high = low + Vector2::One * kCellSize;
  return Vector2(std::max({low.x - spot.x, 0.f, spot.x - high.x}), std::max({low.y - spot.y, 0.f, spot.y - high.y}))
      .Magnitude();
}

// A tuft, flower or pebble that grows through mud, a vent or a spiked plate, or out of a rock, looks as if the trap
// were painted under the floor. Each detail keeps its whole reach clear of every trap's and obstacle's cell, in rooms
// that the scenery of their size served bare just before.
TEST_P(FloorDetailsTest, NoDetailStandsOnATrapOrAnObstacle) {
  const Shared<LevelInfoData> room = PlayTrapRoom();
  ASSERT_EQ(Get<LocalDataBase>()->LevelModel()->CurrentLevelData->LevelNamePrefix, room->LevelNamePrefix);
  std::vector<std::pair<Vector2Int, std::string>> taken;
  for (const TrapConfig& trap : room->Traps) {
    for (const TrapConfigCell& cell : trap.Cells)
      taken.emplace_back(Vector2Int{cell.Cell.x, cell.Cell.z}, trap.TrapTypeName);
  }
  for (const Vector2Int cell : RoomPaths::CellsUnderObstacles(*room)) taken.emplace_back(cell, "an obstacle");
  ASSERT_FALSE(room->Traps.empty());

  const std::vector<RoomScenery::LaidDetail> details = Scenery()->LaidDetails();
  EXPECT_GT(details.size(), 3u) << "the floor is nearly bare";
  for (const RoomScenery::LaidDetail& detail : details) {
    for (const auto& [cell, what] : taken) {
      EXPECT_GE(DistanceToCell(detail.spot, cell), detail.reach)
          << fmt::format("a detail at {:.2f}, {:.2f}, {:.2f} across, reaches onto {} in row {} and column {}",
                         detail.spot.x, detail.spot.y, detail.reach, what, room->FieldLength - cell.y, cell.x + 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, FloorDetailsTest,
                         testing::Values(TrapRoom{"room_desert_slow_sands", EnvironmentType::Desert_1},
                                         TrapRoom{"room_volcano_split_rift", EnvironmentType::Burning_Village},
                                         TrapRoom{"room_forest_mud_gallery", EnvironmentType::Thicket_2},
                                         TrapRoom{"room_frost_ice_saltire", EnvironmentType::Snow},
                                         TrapRoom{"room_frost_hand_verges", EnvironmentType::Snow_Cave},
                                         TrapRoom{"room_forest_toad_ford", EnvironmentType::Green_field_flowers}),
                         RowNamedByItsName());

}  // namespace
}  // namespace torvane
