/*
 * Checks how room data gets from text to the structures that the battle reads. Drawn grids are
 * parsed, packed and unpacked, and the build's packed rooms and index of names are compared with
 * the drawn ones. Trap texts and cells are turned into trap data and into border pieces, each with
 * its direction. The last tests cover the record of who stands in a trap and the pages of the
 * balance sheets.
 */
#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "game/battle/balance/autobalance_config.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/battle/traps/complex_tile_controller.h"
#include "game/battle/traps/trap_data.h"
#include "game/battle/traps/trapped_entity_data.h"
#include "game/config/levels/compressed_levels_container.h"
#include "game/config/levels/stream_utils.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

using RoomDataTest = EngineTest;

// The second text makes s a moss_slime in every room read here, and a legend inside the yaml adds
// to it. A mistake comes out as a ContentError.
Shared<LevelInfoData> Room(const std::string& yaml) {
  return RoomGrids::Read("room", YamlNode::Parse(yaml), YamlNode::Parse("{s: moss_slime}"));
}

// The second coordinate becomes z, with y at 0. Cells keep their order and their repeats, which
// the outline test depends on.
TrapConfig TrapOn(std::initializer_list<Vector2Int> cells) {
  TrapConfig trap;
  for (const Vector2Int cell : cells) trap.Cells.push_back({.Cell = {cell.x, 0, cell.y}});
  return trap;
}

TEST_F(RoomDataTest, AGridSurvivesPacking) {
  // The space splits the drawing into two waves of 3 by 3 cells. The lowest row is z = 0, so @
  // stands at {1, 0, 0} and # in the top row at {2, 0, 2}.
  const auto drawn = Room(R"(
waveDelay: 7
grid: |
  s.# ...
  =*= ..s
  ?@> ...
)");
  // The checks read the unpacked copy, so a field lost in packing fails them even if the grid was
  // read well.
  const auto room = StreamUtils::UnpackEngineData<LevelInfoData>(StreamUtils::PackEngineData(*drawn));
  EXPECT_EQ(room->GridSize(), Vector2Int(3, 3));
  EXPECT_EQ(room->PlayerSpawnPointPosition.Cell, (Vector3Int{1, 0, 0}));
  EXPECT_EQ(At(room->ObstacleElements, 0).Cell, (Vector3Int{2, 0, 2}));
  EXPECT_EQ(At(room->Waves, 0).WaveDelay, 7);
  EXPECT_EQ(At(room->EnemySpawnPointPositions, 0).SpawnVfxName, "vfx_spawn");
  EXPECT_EQ(At(room->EnemySpawnPointPositions, 1).WaveNumber, 1);
  EXPECT_EQ(At(room->NeutralNpc, 0).ConditionsForSpawn.Chance, 0.5f);
  ASSERT_EQ(Count(room->Traps), 2);
  EXPECT_EQ(Count(room->Traps[0].Cells), 3) << "The marked cell belongs to its rail";
  EXPECT_EQ(TrapConfigConverter::CommonConvert(room->Traps[1]).As<DirectMovementTrapData>()->Angle, 270);
}

// A room's monsters stand on their cells as it opens, before the hero has moved. An arena's first wave comes up as
// he crosses its line, on cells about him, as every later wave does: unmarked, a monster came up on him or at his
// side and struck before a player could see it coming.
TEST_F(RoomDataTest, MonstersThatComeUpDuringTheFightAreMarkedFirst) {
  // A single wave stands there from the start, without delay or mark. A second wave makes the room
  // an arena, where both get 0.8 s and the mark. A delay in the legend overrides this: 0 takes the
  // mark away in an arena, 2 brings it to a single wave. The monster is an index that runs on over
  // the waves.
  const struct {
    const char* grid;
    const char* legend;
    int monster;
    float delay;
    const char* vfx;
  } cases[] = {
      {"..s\\n.@.", "{}", 0, 0, ""},
      {"..s ...\\n.@. s..", "{}", 0, 0.8f, "vfx_spawn"},
      {"..s ...\\n.@. s..", "{}", 1, 0.8f, "vfx_spawn"},
      {"..b ...\\n.@. s..", "{b: {monster: moss_slime, delay: 0}}", 0, 0, ""},
      {"..b\\n.@.", "{b: {monster: moss_slime, delay: 2}}", 0, 2, "vfx_spawn"},
  };
  for (const auto& each : cases) {
    // Doubled braces are literal ones to fmt. The backslash and n in a grid reach YAML as they
    // are, and its double quotes turn them into a line break.
    const auto room = Room(fmt::format("{{grid: \"{}\", legend: {}}}", each.grid, each.legend));
    const EnemySpawnConfig& monster = At(room->EnemySpawnPointPositions, each.monster);
    EXPECT_FLOAT_EQ(monster.SpawnVFXDuration, each.delay) << each.grid << " " << each.legend;
    EXPECT_EQ(monster.SpawnVfxName, each.vfx) << each.grid << " " << each.legend;
  }
}

TEST_F(RoomDataTest, TheBuildPacksEveryRoomAsItIsDrawn) {
  const auto packed = Assets::Load<CompressedLevelsSubContainer>("config/levels/rooms");
  const std::vector<CompressedLevelPair> drawn = RoomGrids::Pack();
  // The counts must agree before the loop, which indexes both lists by the length of the drawn
  // one.
  ASSERT_EQ(Count(packed->CompressedLevels), Count(drawn));
  for (int index = 0; index < Count(drawn); ++index) {
    EXPECT_EQ(packed->CompressedLevels[index].LevelName, drawn[index].LevelName);
    // The data is compared as packed, so packing the same room again has to give the same result.
    EXPECT_EQ(packed->CompressedLevels[index].LevelData, drawn[index].LevelData) << drawn[index].LevelName;
  }
  // The names come from the build's index of these very rooms, without the rooms being read.
  EXPECT_EQ(Content::ReadText("config/levels/rooms.names"),
            CompressedLevelsSubContainer::NamesIndex(drawn, Content::ReadText("config/levels/rooms.yaml")));
  std::vector<std::string> names;
  for (const CompressedLevelPair& room : drawn) names.push_back(room.LevelName);
  EXPECT_EQ(Assets::Load<CompressedLevelsContainer>("config/levels/container")->LevelNames(), names);
}

TEST_F(RoomDataTest, RoomsWithoutAnIndexAreReadForTheirNames) {
  // The names keep the order of the file, room_b first. The rooms' data is empty, so naming them
  // cannot depend on unpacking it.
  Content::AddFile("test/rooms.yaml", R"(
type: CompressedLevelsSubContainer
CompressedLevels: [[room_b, ""], [room_a, ""]]
)");
  Content::AddFile("test/container.yaml",
                   "{type: CompressedLevelsContainer, NonCategoryLevelSubContainerRef: test/rooms}");
  EXPECT_EQ(Assets::Load<CompressedLevelsContainer>("test/container")->LevelNames(),
            (std::vector<std::string>{"room_b", "room_a"}));
}

// A game that starts while the build replaces the rooms may read the index of the old ones beside the new: it reads
// the rooms' names from the rooms themselves, and trusts an index only of the file that it lists.
TEST_F(RoomDataTest, AnIndexOfOtherRoomsIsPassedOver) {
  const std::string rooms = "type: CompressedLevelsSubContainer\nCompressedLevels: [[room_b, \"\"], [room_a, \"\"]]\n";
  Content::AddFile("test/rooms.yaml", rooms);
  Content::AddFile("test/container.yaml",
                   "{type: CompressedLevelsContainer, NonCategoryLevelSubContainerRef: test/rooms}");
  const std::vector<CompressedLevelPair> listed = {{"room_b", ""}, {"room_c", ""}};
  // One more line break at the end makes this the index of a different text, so it is ignored and
  // room_a is found in the rooms themselves.
  Content::AddFile("test/rooms.names", CompressedLevelsSubContainer::NamesIndex(listed, rooms + "\n"));
  EXPECT_EQ(Assets::Load<CompressedLevelsContainer>("test/container")->LevelNames(),
            (std::vector<std::string>{"room_b", "room_a"}));
  // Made from the exact text, the index is now believed, although it lists room_c, which the rooms
  // do not have. That name shows which source was read.
  Content::AddFile("test/rooms.names", CompressedLevelsSubContainer::NamesIndex(listed, rooms));
  EXPECT_EQ(Assets::Load<CompressedLevelsContainer>("test/container")->LevelNames(),
            (std::vector<std::string>{"room_b", "room_c"}));
}

TEST_F(RoomDataTest, MistakesInAGridAreReported) {
  // In turn: a letter missing from the legend, a short row, a second wave that lacks a row, an
  // empty grid, a stray key, and a legend entry with an unknown start.
  for (const char* yaml : {"grid: \"..Z\"", "grid: \"...\\n..\"", "grid: \"... ...\\n...\"", "grid: \"\"",
                           "{grid: \"...\", wave: 3}", "{grid: \"z\", legend: {z: {start: nobody}}}"}) {
    EXPECT_THROW(Room(yaml), ContentError) << yaml;
  }
}

TEST_F(RoomDataTest, TheLastTextOfATrapDecidesAlone) {
  const TrapConfig trap{
      "chainsaw",
      {{{0, 0, 0}, "speed=2", "there_is_saw=TRUE;orientation=2;"}, {{1, 0, 0}, "damage=5;Speed=9", "there_is_saw=1"}}};
  Shared<ChainsawTrapData> data;
  std::vector<Shared<ChainsawTrapCellData>> cells;
  ExpectError("wrong chainsaw data");
  TrapConfigConverter::CommonConvert(trap, data, cells);
  // The second cell's text replaces the first's and is not merged with it. Speed is neither the 2
  // of the first text nor the 9 written with a capital letter, while the damage of 5 is taken.
  EXPECT_EQ(data->Speed, -1);
  EXPECT_EQ(data->Damage, 5);
  // The cells' own texts do hold cell by cell. TRUE is read as true, but 1 is not.
  EXPECT_TRUE(cells[0]->ThereIsSaw);
  EXPECT_EQ(cells[0]->Orientation, TrapAxis::ZAxis);
  EXPECT_FALSE(cells[1]->ThereIsSaw);
}

TEST_F(RoomDataTest, QuartersFollowTheirNeighbours) {
  const Tiles4 tiles{AssetReferenceGameObject("full"), AssetReferenceGameObject("side"),
                     AssetReferenceGameObject("convex"), AssetReferenceGameObject("concave")};
  // An L, a block of four, a cell alone, and one above another cell, which is no neighbour of it.
  const std::vector<Vector3Int> cells = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 0, 5}, {6, 0, 5},
                                         {5, 0, 6}, {6, 0, 6}, {9, 0, 9}, {0, 1, 9}, {1, 0, 9}};
  using Rule = TrapCellsBuilder::QuarterPiece (*)(const Tiles4&, const std::vector<Vector3Int>&, Vector3Int);
  // A quarter depends on the two cells beside it and the diagonal one between them, with right as
  // +x and top as +z. Cell {0, 0, 0} has neighbours to its right and top but none on that
  // diagonal, so its right top is concave. One neighbour of the two gives a side, none gives a
  // convex corner, and all three cells give a full piece, as at {5, 0, 5}.
  const struct {
    Vector3Int cell;
    Rule quarter;
    const char* piece;
    Vector3 forward;
  } cases[] = {
      {{0, 0, 0}, TrapCellsBuilder::GetRightTop, "concave", Vector3::Back},
      {{0, 0, 0}, TrapCellsBuilder::GetLeftBottom, "convex", Vector3::Forward},
      {{0, 0, 0}, TrapCellsBuilder::GetLeftTop, "side", Vector3::Forward},
      {{0, 0, 0}, TrapCellsBuilder::GetRightBottom, "side", Vector3::Left},
      {{0, 0, 1}, TrapCellsBuilder::GetLeftTop, "convex", Vector3::Right},
      {{1, 0, 0}, TrapCellsBuilder::GetRightBottom, "convex", Vector3::Left},
      {{5, 0, 5}, TrapCellsBuilder::GetRightTop, "full", Vector3::Forward},
      {{5, 0, 5}, TrapCellsBuilder::GetLeftTop, "side", Vector3::Forward},
      {{5, 0, 5}, TrapCellsBuilder::GetLeftBottom, "convex", Vector3::Forward},
      {{9, 0, 9}, TrapCellsBuilder::GetLeftTop, "convex", Vector3::Right},
      {{9, 0, 9}, TrapCellsBuilder::GetLeftBottom, "convex", Vector3::Forward},
      {{9, 0, 9}, TrapCellsBuilder::GetRightTop, "convex", Vector3::Back},
      {{9, 0, 9}, TrapCellsBuilder::GetRightBottom, "convex", Vector3::Left},
      {{1, 0, 9}, TrapCellsBuilder::GetLeftTop, "convex", Vector3::Right},
  };
  for (const auto& [cell, quarter, piece, forward] : cases) {
    const auto [gotPiece, gotForward] = quarter(tiles, cells, cell);
    EXPECT_EQ(gotPiece.Key(), piece) << cell.x << "," << cell.y << "," << cell.z;
    EXPECT_EQ(gotForward, forward) << cell.x << "," << cell.y << "," << cell.z << " " << piece;
  }
}

TEST_F(RoomDataTest, AnOutlineGivesEachPointOnePiece) {
  using Data = ComplexTileImpl::RotationOffsetData;
  const auto counts = [](const TrapConfig& trap) {
    const auto data = ComplexTileImpl::GenerateBuildData(trap);
    return std::array{Count(data.Convexes), Count(data.Concaves), Count(data.Sides), Count(data.Fills)};
  };
  // The block has nine points: four convex corners, four sides, and the centre shared by all
  // cells, which accounts for the fills. The L in the next check has five convex corners, and the
  // repeated cell adds its own two again, which makes 7.
  EXPECT_EQ(counts(TrapOn({{0, 0}, {1, 0}, {0, 1}, {1, 1}})), (std::array{4, 0, 4, 4}));
  // A cell listed twice takes its own corners twice, and the shared points once.
  EXPECT_EQ(counts(TrapOn({{0, 0}, {1, 0}, {0, 1}, {0, 1}})), (std::array{7, 1, 2, 0}));

  // Offsets are in half cells from the centre of cell {0, 0}. A lone cell has convex corners
  // alone, listed clockwise from the left top as the angle grows by 90.
  EXPECT_EQ(
      ComplexTileImpl::GenerateBuildData(TrapOn({{0, 0}})).Convexes,
      (std::vector<Data>{{{-1, 1}, 0, {0, 0}}, {{1, 1}, 90, {0, 0}}, {{1, -1}, 180, {0, 0}}, {{-1, -1}, 270, {0, 0}}}));
  const auto pair = ComplexTileImpl::GenerateBuildData(TrapOn({{0, 0}, {1, 0}}));
  // The cells meet at x = 1, where each shared point becomes one side piece and not a corner of
  // either cell.
  EXPECT_EQ(pair.Sides, (std::vector<Data>{{{1, 1}, 0, {0, 0}}, {{1, -1}, 180, {0, 0}}}));
  EXPECT_TRUE(pair.Fills.empty() && pair.Concaves.empty());
  EXPECT_EQ(Count(pair.Convexes), 4);
  // Without the cell {1, 1} the point where the three others meet turns concave.
  EXPECT_EQ(ComplexTileImpl::GenerateBuildData(TrapOn({{0, 0}, {1, 0}, {0, 1}})).Concaves,
            (std::vector<Data>{{{1, 1}, 90, {0, 0}}}));
}

TEST_F(RoomDataTest, CrossingFromCellToCellIsNotLeavingATrap) {
  TrappedEntityData trapped;
  trapped.Add(7, TrapInteractableObjectEnum::Player);
  trapped.ClearAddedEntities();
  // The entity now stands on two cells. It was inside already, so this is no new entry, and the
  // first Remove still leaves it on one cell.
  trapped.Add(7, TrapInteractableObjectEnum::Player);
  trapped.Remove(7);
  EXPECT_TRUE(trapped.ReadAddedEntities().empty() && trapped.ReadRemovedEntities().empty());
  trapped.Remove(7);
  // Only the Remove that matches the last Add counts as leaving, and the type goes with it.
  EXPECT_TRUE(trapped.ReadRemovedEntities().contains(7));
  EXPECT_TRUE(trapped.Type().empty());
}

TEST_F(RoomDataTest, AutobalanceReadsItsPages) {
  Content::AddFile("sheets/autobalance/0_force_ratings.csv", "One\n,0,,\n,1,,13\nTwo\n,0,,20\n");
  Content::AddFile("sheets/autobalance/2_coefficients.csv",
                   "Force\nSteps\n1,1.5\nGroup\nFast\nMovementSpeed,1,2\nGroup\nTough\nEArmor,3\n");
  Content::AddFile("sheets/autobalance/3_enemy_groups.csv", "Fast,Tough\nrat,rat\n,golem\n");
  Content::AddFile("sheets/autobalance/5_medicine_by_health.csv",
                   "Medicine\nBands\n0,,50,0.2,0.9,3\n50,,100,0.1,0.5,9\n");
  // Loaded after the pages are added, so that it reads them, and cloned, so that the checks work
  // on a copy.
  const auto config = Assets::Load<AutobalanceConfig>("config/autobalance")->Clone();

  EXPECT_EQ(config->GetMaxForceRating(0, 1, false), 13);
  EXPECT_EQ(config->GetMaxForceRating(1, 0, false), 20);
  // The second page has no row 1, and a missing rating reads as 0.
  EXPECT_EQ(config->GetMaxForceRating(1, 1, false), 0);
  // The only step begins at 1 and still answers for 40.
  EXPECT_EQ(config->GetCoefficient(40), 1.5f);
  // The rat is listed in both columns, and the first one wins.
  EXPECT_EQ(config->GetGroupName("rat"), "Fast");
  EXPECT_EQ(At(config->GetParamsByGroupName(*config->GetGroupName("golem")), 0).ParamName, "EArmor");
  // The band up to 50 percent offers 0.2 and 0.9; true picks the second.
  EXPECT_EQ(config->GetDisabledAutobalanceMedicineDropProbability(0.5f, true), 0.9f);
  EXPECT_TRUE(config->CheckGuaranteedDisabledAutobalanceMedicineDrop(0.5f, 3));
  // The bands meet at 50 percent, which still belongs to the lower one: 3 is enough there, while
  // at 0.51 the upper band asks for 9.
  EXPECT_FALSE(config->CheckGuaranteedDisabledAutobalanceMedicineDrop(0.51f, 3));
}

}  // namespace
}  // namespace torvane
