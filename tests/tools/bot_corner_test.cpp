#include "drive/autoplay.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// The bot set down in a corner of a room whose one monster stands still far off and hurts only by touch.
class BotCornerTest : public RoomTest, public testing::WithParamInterface<const char*> {};

// With a boss in the room, the slime king or the sun pharaoh, whose body is no bigger than a golem's, he leaves the
// wall at his back, that a slam, a charge or a ring does not pin him there; with a slime he keeps to it as he closes
// in.
TEST_P(BotCornerTest, LeavesTheWallOnlyWhileABossIsInTheRoom) {
  const std::string_view monster = GetParam();
  PlayRoom("m........\n.........\n.........\n.........\n.........\n.........\n....@....",
           fmt::format("{{m: {}}}", monster));
  HoldFire();
  Toughen(Hero());
  Toughen(First(Enemies()));
  Pacify(First(Enemies()));
  // Placed before the bot's first look, that it does not take the leap for a walk of his. The monster stands straight
  // up the wall from there, so that closing in on it keeps him by the wall.
  Place(Hero(), CellCenter(0, 0));
  for (int turn = 0; turn < 30; ++turn) player.Autoplay(0.1f);
  const float offTheWall = PositionOf(Hero()).x - CellCenter(0, 0).x;
  if (monster != "moss_slime") {
    EXPECT_GT(offTheWall, 2) << "he stayed by the wall";
  } else {
    EXPECT_LT(offTheWall, 0.5f) << "he left the wall with nothing to fear";
  }
}

INSTANTIATE_TEST_SUITE_P(Monsters, BotCornerTest, testing::Values("slime_king", "sun_pharaoh", "moss_slime"),
                         RowNamedByItsId());

}  // namespace
}  // namespace torvane
