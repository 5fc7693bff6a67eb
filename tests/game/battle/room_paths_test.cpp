#include "game/battle/room/levels/room_paths.h"

#include <gmock/gmock.h>

#include "engine/serial/yaml.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/config/levels/stream_utils.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

using RoomPathsTest = EngineTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::vector<std::string> ProblemsOf(const std::string& grid) {
  return RoomPaths::Problems(*RoomGrids::Read(
      "room", YamlNode::Parse(grid),
      YamlNode::Parse("{s: moss_slime, v: dusk_bat, K: slime_king, Q: winter_witch, a: thistle_archer}")));
}

TEST_F(RoomPathsTest, APlayableRoomHasNone) {
  // A slime that walks round the moat, and a bat over it that the hero shoots across it.
  EXPECT_THAT(ProblemsOf("|\n  ...s.....\n  .........\n  .oo.v.oo.\n  ..o...o..\n  ..ooooo..\n  .@.......\n"),
              IsEmpty());
  // Wide props cover their whole footprint and no more: the hero walks round a stump and between two ridges.
  EXPECT_THAT(ProblemsOf("|\n  ....s....\n  0.......[\n  .........\n  ..0......\n  .........\n  ....@....\n"),
              IsEmpty());
  // A boss walks a mesh as wide as his body, which two cells of floor let through.
  EXPECT_THAT(ProblemsOf("|\n  ....K....\n  .........\n  ooo..oooo\n  .........\n  ....@....\n"), IsEmpty());
  // Spikes across the straight way, in a row that shows the hero he must thread it.
  EXPECT_THAT(ProblemsOf("|\n  .........\n  ^.^.^.^.^\n  .........\n  ....@....\n"), IsEmpty());
  // A knoll a cell off the hero's column: walking straight up, he slides round its side.
  EXPECT_THAT(ProblemsOf("|\n  .........\n  ..ooo....\n  ..o.o....\n  .........\n  ....@....\n"), IsEmpty());
  // A nook in a corner is no trap where no boss comes to shut it.
  EXPECT_THAT(ProblemsOf("|\n  .........\n  o.......o\n  ....s....\n  .........\n  ....@....\n"), IsEmpty());
  // Seen from the hero's end: a slime behind a low rock, one kept in a keep of tall ones, a bat over a tall one.
  for (const char* seen : {"|\n  .........\n  ..s......\n  ..o......\n  .........\n  ....@....\n",
                           "|\n  .........\n  .#s#.....\n  .###.....\n  .........\n  ....@....\n",
                           "|\n  .........\n  ..v......\n  ..#......\n  .........\n  ....@....\n"})
    EXPECT_THAT(ProblemsOf(seen), IsEmpty()) << seen;
}

TEST_F(RoomPathsTest, EachFaultNamesItsCell) {
  const std::pair<const char*, const char*> cases[] = {
      {"|\n  ...#.#...\n  ...###...\n  .........\n  ....@....\n",
       "the hero cannot walk from his start (row 4, column 5) to the gate's cell (row 1, column 5)"},
      {"|\n  .o.......\n  so.......\n  oo.......\n  .........\n  ....@....\n",
       "moss_slime at (row 2, column 1) walks, but no way on foot leads from the hero's start to it"},
      // The hero goes through a gap of one cell, but the boss's mesh has none.
      {"|\n  ....K....\n  .........\n  ooo.ooooo\n  .........\n  ....@....\n",
       "slime_king at (row 1, column 5) walks, but its body is too wide for any way to the hero's start"},
      // Tall rocks stop shots as well as walkers: a bat penned in by them is out of reach.
      {"|\n  .........\n  .###.....\n  .#v#.....\n  .###.....\n  ....@....\n",
       "dusk_bat at (row 3, column 3) does not walk, and no cell that the hero can walk to has a clear shot at it"},
      // The corner above the rock is closed by two walls and the rock: the boss's body at its mouth shuts it.
      {"|\n  .........\n  o........\n  ....K....\n  .........\n  ....@....\n",
       "(row 1, column 1) is closed on three sides, where the boss would shut the hero in"},
      // The witch's fissures run down columns 2, 5 and 8, and the ground between the first two is shut by two walls
      // of ruins above and below: a hero who flees into it has nowhere to step while it burns.
      {"|\n  .........\n  ....Q....\n  ..]......\n  .........\n  ..]......\n  .........\n  ....@....\n",
       "the strips of winter_witch's phase 3 leave the hero at (row 4, column 3) only a pocket of ground "
       "that obstacles or traps close at both ends: run them down the props' columns"},
      // Spikes close it as well as ruins do.
      {"|\n  .........\n  ....Q....\n  ..]......\n  .........\n  ..^^.....\n  .........\n  ....@....\n",
       "the strips of winter_witch's phase 3 leave the hero at (row 4, column 3) only a pocket of ground "
       "that obstacles or traps close at both ends: run them down the props' columns"},
      // Spikes alone on the straight way, which a player who walks up to the gate steps on.
      {"|\n  .........\n  ....^....\n  .........\n  ....@....\n",
       "the trap forest_spikes at (row 2, column 5) lies alone on the straight way from the hero's start to the gate: "
       "set it two cells or more off his column"},
      // The same knoll on his column takes him in as he walks up to the gate, and stops him dead.
      {"|\n  .........\n  ...ooo...\n  ...o.o...\n  .........\n  ....@....\n",
       "(row 3, column 5) on the straight way from the hero's start to the gate is a nook that the obstacle "
       "ruins_forest_low_1x1 closes ahead and others at both sides: a player who walks up to the gate walks into it"},
      {"|\n  ....^....\n  .........\n  ....@....\n",
       "the gate's cell (row 1, column 5) has the trap forest_spikes on it"},
      // A player's first touch sends the hero up the room, into a rock right before him.
      {"|\n  .........\n  .........\n  ....#....\n  ....@....\n",
       "the hero's first step up from his start (row 4, column 5) runs into the obstacle thicket_rock_1x1"},
      {"|\n  .........\n  .0.......\n  ..s......\n  ....@....\n",
       "moss_slime at (row 3, column 3) starts inside the obstacle stump_2x2"},
      // A slime of the second wave comes up on the saw's rail, where the saw runs through him.
      {"|\n  ......... .........\n  .*==..... ...s.....\n  ......... .........\n  ....@.... .........\n",
       "moss_slime at (row 2, column 4) in wave 2 starts on the rail of the trap chainsaw: set it off the rail"},
      {"|\n  .........\n  .........\n  ...s.....\n  ....@....\n",
       "moss_slime at (row 3, column 4) starts on or beside the hero's start (row 4, column 5)"},
      // The camera looks up the room over the hero: the rock hides the slime in the open behind it.
      {"|\n  .........\n  ..s......\n  ..#......\n  .........\n  ....@....\n",
       "moss_slime at (row 2, column 3) starts just behind the tall obstacle thicket_rock_1x1, which hides it from the "
       "camera: set it beside or before it"},
  };
  for (const auto& [grid, problem] : cases) {
    EXPECT_THAT(ProblemsOf(grid), ElementsAre(problem)) << grid;
  }
  // A trap on the start, as the legend lays both on one cell.
  const auto trapped =
      RoomPaths::Problems(*RoomGrids::Read("room", YamlNode::Parse("|\n  .........\n  .........\n  ....H....\n"),
                                           YamlNode::Parse("{H: [{start: hero}, {trap: forest_spikes}]}")));
  EXPECT_THAT(trapped, ElementsAre(HasSubstr("the hero's start (row 3, column 5) has the trap forest_spikes on it")));
}

// A hero who walks out of a won room meets whoever stands near the gate's column: a neutral with an offer stands well
// aside, where he is walked to. The angel's gift is free, and she may stand on the way. No neutral stands by a side
// wall, which his circle would run under.
TEST_F(RoomPathsTest, ANeutralWithAnOfferStandsOffTheWayToTheGate) {
  const auto problems = [](const char* grid) {
    return RoomPaths::Problems(
        *RoomGrids::Read("room", YamlNode::Parse(grid),
                         YamlNode::Parse("{N: {npc: BossCardSharper}, D: {npc: Demon}, A: {npc: Angel}}")));
  };
  EXPECT_THAT(problems("|\n  .N.....D.\n  ....A....\n  .........\n  ....@....\n"), IsEmpty());
  EXPECT_THAT(problems("|\n  .........\n  ..N...D..\n  .........\n  ....@....\n"),
              ElementsAre("the BossCardSharper at (row 2, column 3) stands on the way to the gate: set him 3 cells or "
                          "more off its column",
                          "the Demon at (row 2, column 7) stands on the way to the gate: set him 3 cells or more off "
                          "its column"));
  // Against a side wall his circle runs under it, whoever he is.
  EXPECT_THAT(problems("|\n  N.......D\n  A........\n  .........\n  ....@....\n"),
              ElementsAre("the BossCardSharper at (row 1, column 1) stands against the side wall, his circle under it: "
                          "set him a column in",
                          "the Demon at (row 1, column 9) stands against the side wall, his circle under it: set him a "
                          "column in",
                          "the Angel at (row 2, column 1) stands against the side wall, his circle under it: set him a "
                          "column in"));
}

// A player who walks up to a neutral sees him from his knees up over the dialog of his offer, in the look of every
// chapter that draws the room: a tall prop just before him hides him, one beside him or a low one does not, and a
// wide stump three rows before him rises high enough to hide him only as the frost's crag or the desert's cacti, not as
// the forest's stump.
TEST_F(RoomPathsTest, ATallPropBeforeANeutralHidesHim) {
  const auto problems = [](const std::string& grid, std::set<EnvironmentType> looks = {}) {
    return RoomPaths::Problems(
        *RoomGrids::Read("room", YamlNode::Parse("|\n" + grid), YamlNode::Parse("{D: {npc: Demon}, A: {npc: Angel}}")),
        std::move(looks));
  };
  for (const char* seen : {"  .........\n  .......D.\n  .....T...\n  .........\n  ....@....\n",
                           "  .........\n  .......D.\n  .......o.\n  .........\n  ....@....\n"})
    EXPECT_THAT(problems(seen), IsEmpty()) << seen;
  EXPECT_THAT(problems("  .........\n  .A.......\n  .T.......\n  .........\n  ....@....\n"),
              ElementsAre("the Angel at (row 2, column 2) stands behind the tall obstacle rotted_wood_tall_1x1 at (row "
                          "3, column 2), which hides the Angel in the close-up in the look of Forest_2 "
                          "(prefabs/obstacles/tree_forest): set the obstacle aside"));
  const std::string stump =
      "  .........\n  .......D.\n  .........\n  .........\n  .......0.\n  .........\n  .........\n  ....@....\n";
  EXPECT_THAT(problems(stump, {EnvironmentType::Thicket, EnvironmentType::Thicket_2}), IsEmpty());
  EXPECT_THAT(problems(stump, {EnvironmentType::Thicket, EnvironmentType::Snow}),
              ElementsAre(HasSubstr("the Demon at (row 2, column 8) stands behind the tall obstacle stump_2x2 at (row "
                                    "5, column 8), which hides the Demon in the close-up in the look of Snow")));
}

TEST_F(RoomPathsTest, NothingStartsUnderTheStick) {
  // A room `length` rows long, the hero's start in its middle and a slime in the row `slime` rows from its near end.
  const auto grid = [](int length, int slime) {
    std::string text = "|\n";
    for (int row = length - 1; row >= 0; --row)
      text += row == slime ? "  ..s......\n" : row == length / 2 ? "  ....@....\n" : "  .........\n";
    return text;
  };
  EXPECT_THAT(ProblemsOf(grid(17, 4)), IsEmpty());
  EXPECT_THAT(ProblemsOf(grid(13, 0)), IsEmpty()) << "a short room shows whole, its near end above the stick";
  EXPECT_THAT(ProblemsOf(grid(17, 3)),
              ElementsAre("moss_slime at (row 14, column 3) starts under the stick, in the 4 rows at the hero's end"));
}

// The likeness that the content check holds rooms of one size to: a room laid out again in other props and monsters,
// or mirrored, is the same room to a player; moving its props, or widening them, makes another.
TEST_F(RoomPathsTest, ARoomInOtherPropsMonstersOrMirroredIsLaidOutAlike) {
  const auto room = [](const std::string& grid) {
    return RoomGrids::Read("room", YamlNode::Parse("|\n" + grid),
                           YamlNode::Parse("{s: moss_slime, a: thistle_archer}"));
  };
  // A slime and two rocks.
  const auto drawn = room("  ..s......\n  .........\n  #....#...\n  .........\n  ....@....\n");
  const std::pair<const char*, float> cases[] = {
      {"  ..a......\n  .........\n  o....T...\n  .........\n  ....@....\n", 1},  // other props and monsters
      {"  ......s..\n  .........\n  ...#....#\n  .........\n  ....@....\n", 1},  // mirrored
      {"  ...s.....\n  .........\n  #....#...\n  .........\n  ....@....\n", 2 / 4.f},
      // A wide prop covers all its cells.
      {"  ..s......\n  .........\n  0....#...\n  .........\n  ....@....\n", 3 / 6.f},
      // A monster of a later wave is not one of the first.
      {"  ......... ..s......\n  ......... .........\n  #....#... .........\n  ......... .........\n"
       "  ....@.... .........\n",
       2 / 4.f},
  };
  for (const auto& [grid, likeness] : cases)
    EXPECT_FLOAT_EQ(RoomGrids::Likeness(*drawn, *room(grid)), likeness) << grid;
}

TEST_F(RoomPathsTest, EveryRoomCanBePlayed) {
  for (const CompressedLevelPair& room : RoomGrids::Pack())
    EXPECT_THAT(RoomPaths::Problems(*StreamUtils::UnpackEngineData<LevelInfoData>(room.LevelData)), IsEmpty())
        << room.LevelName;
}

}  // namespace
}  // namespace torvane
