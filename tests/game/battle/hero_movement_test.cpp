#include "game/battle/components/movement_component.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "support/game/room_play_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

class HeroMovementTest : public RoomPlayTest {};

TEST_F(HeroMovementTest, KeysAndTheStickMoveTheHeroUntilSomethingStopsHim) {
  PlayRoom(R"(
    ..#####..
    .........
    .........
    ....@....
    .........)");
  player.Key("w", 2);
  EXPECT_NEAR(PositionOf(Hero()).z, CellCenter(4, 4).z - 1.5f, 0.3f);

  player.Drag({600, 1400}, {300, 1400}, 3);
  EXPECT_NEAR(PositionOf(Hero()).x, CellCenter(0, 0).x - 0.5f, 0.3f);

  player.Drag({300, 1400}, {700, 1400}, 0.4f);
  Step(3);
  const Vector3 released = PositionOf(Hero());
  EXPECT_GT(released.x, CellCenter(0, 0).x);
  player.Drag({300, 1400}, {310, 1400}, 1);
  EXPECT_EQ(PositionOf(Hero()), released) << "A drag inside the dead zone moved him";
}

// He is round and a crate is square: one that he only catches with his side, he glides round, as he does off the point
// of one that he runs straight at. One that he meets square on, or a log of two, he slides along and gets round; a row
// too long for that stops him, and along a wall he keeps the wall's share of his pace.
struct CornerCase {
  const char* name;
  /// From the centre of the row's middle cell; a crate reaches a unit to each side of its own.
  Vector3 start;
  Vector2 stick;
  bool passes;
  const char* row = "....x....";
};

void PrintTo(const CornerCase& corner, std::ostream* out) { *out << corner.name; }

class CornerTest : public RoomPlayTest, public testing::WithParamInterface<CornerCase> {
 protected:
  /// Holds the stick that way for so long; how far he came.
  float Run(Vector3 from, Vector2 stick, float seconds) {
    Place(Hero(), from);
    Step(3);
    const Vector3 start = PositionOf(Hero());
    player.Drag({540, 1500}, Vector2{540, 1500} + Vector2{stick.x, -stick.y} * 400, seconds);
    return Vector3::Distance(start, PositionOf(Hero()));
  }
};

TEST_P(CornerTest, HeGetsRoundWhatHeWalksInto) {
  const CornerCase& corner = GetParam();
  PlayRoom(fmt::format(R"(
    .........
    .........
    .........
    .........
    .........
    .........
    {}
    .........
    .........
    .........
    .........
    ....@....
    .........)",
                       corner.row));
  Toughen(Hero());
  const Vector3 crate = CellCenter(4, 6);
  Run(crate + corner.start, corner.stick, 1.5f);
  const Vector3 end = PositionOf(Hero()) - crate;
  if (corner.passes) {
    EXPECT_GT(end.z, 1.5f) << "He stuck at the crate, at " << end.x << ", " << end.z;
  } else {
    EXPECT_LT(end.z, -1.4f) << "He went through or round it";
    EXPECT_NEAR(end.x, corner.start.x, 0.05f) << "He slid along a row that he cannot get round";
  }
}

INSTANTIATE_TEST_SUITE_P(Crates, CornerTest,
                         testing::Values(CornerCase{"CaughtOnTheRight", {1.2f, 0, -3}, {0, 1}, true},
                                         CornerCase{"CaughtOnTheLeft", {-1.1f, 0, -3}, {0, 1}, true},
                                         CornerCase{"CaughtByItsEdge", {1.1f, 0, -3}, {0, 1}, true},
                                         CornerCase{"RunAtItsPoint", {-2.2f, 0, -2.2f}, {1, 1}, true},
                                         CornerCase{"MetSquareOn", {0.8f, 0, -3}, {0, 1}, true},
                                         CornerCase{"MetInTheMiddle", {0, 0, -3}, {0, 1}, true},
                                         CornerCase{"TheMiddleOfALog", {-1, 0, -3}, {0, 1}, true, "...xx...."},
                                         CornerCase{"ARowTooLongToGetRound", {0, 0, -3}, {0, 1}, false, "..xxxxx.."}),
                         RowNamedByItsName());

TEST_F(CornerTest, AlongAWallHeKeepsItsShareOfHisPace) {
  PlayRoom(kBareRoom);
  Toughen(Hero());
  const Vector2 steep = Vector2{-0.87f, 0.5f};
  const float free = Run(CellCenter(6, 1), steep, 1);
  const float along = Run(CellCenter(0, 1) - Vector3{0.5f, 0, 0}, steep, 1);
  EXPECT_NEAR(along / free, 0.5f, 0.08f);
  EXPECT_NEAR(Run(CellCenter(0, 1), {-1, 0}, 1), 0.5f, 0.1f) << "Pushed square into the wall, he should stay";
}

TEST_F(HeroMovementTest, SpeedStaysBetweenATenthAndTheCap) {
  PlayRoom(kBareRoom);
  MovementComponent::MovementData& movement = Hero()->GetComponent<MovementComponent>()->data;
  const float base = Params(Hero()).FloatOr("MovementSpeed");
  for (const auto& [modifier, expected] : {std::pair(-0.95f, base / 10), std::pair(10.f, 15.f)}) {
    movement.MovementMultiplierCollection.Add(1, modifier);
    StepSeconds(1);
    const Vector3 start = PositionOf(Hero());
    player.Key("w", 0.5f);
    Step(3);
    EXPECT_NEAR(Vector3::Distance(start, PositionOf(Hero())) / 0.5f, expected, expected * 0.1f);
  }
}

}  // namespace
}  // namespace torvane
