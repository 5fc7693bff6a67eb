#include "drive/autoplay.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/aims/aim_area_views.h"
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

/// A room of 9 cells by 13, the fewest that a drawn room has, with a slime in its near left corner.
constexpr const char* kRoom =
    ".........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n"
    ".........\n.........\n.........\nm........";

class BotCircleByAWallTest : public RoomTest {
 protected:
  /// The room, with the hero too tough to fall, holding his fire, and the slime standing still.
  void PlayBesideAStillSlime() {
    PlayRoom(kRoom, "{m: moss_slime}");
    HoldFire();
    Toughen(Hero());
    Pacify(First(Enemies()));
  }
};

// Struck round him by a wall, 3 m short of a corner, he runs out of the circle across the open room, as a player does:
// reckoning the ground beyond the wall a way out, he would run along it into the corner, still in the circle, where a
// king's slam catches him.
TEST_F(BotCircleByAWallTest, RunsOutOfACircleAcrossTheOpenSideNotIntoACorner) {
  PlayBesideAStillSlime();
  // A metre from the right wall and two from the far one, in a circle whose middle lies a step and a half to his left.
  const Vector3 stood = CellCenter(8, 11) + Vector3{0, 0, 1};
  const Vector3 middle = stood - Vector3{1.5f, 0, 0};
  Place(Hero(), stood);
  const Ref<AimCircleView> circle =
      Instantiate(Prefabs::Get("prefabs/aims/feedRedAOEScale"))->GetComponent<AimCircleView>();
  circle->UpdateAim(middle, 3);
  float furthestUp = 0;
  for (int turn = 0; turn < 15; ++turn) {
    player.Autoplay(0.1f);
    furthestUp = std::max(furthestUp, PositionOf(Hero()).z - stood.z);
  }
  EXPECT_GT(Vector3::Distance(PositionOf(Hero()).WithY(0), middle.WithY(0)), 4) << "he stayed in the circle";
  EXPECT_LT(furthestUp, 0.5f) << "he ran along the wall towards the corner";
}

// Set down by a wall among the eight circles that the ember dragon throws round him, where each stride out of one takes
// him deeper into another or into the wall, he makes for the open ground beyond them before they strike, as a player
// who sees them does: the least harmful stride would hold him on their edges until they fell.
TEST_F(BotCircleByAWallTest, WalksOutFromBetweenCirclesThatNoStrideLeaves) {
  PlayBesideAStillSlime();
  // 1.3 m from the near wall, among eight circles laid round him as the dragon lays them.
  const Vector3 stood = CellCenter(4, 0) + Vector3{0.3f, 0, 0.3f};
  Place(Hero(), stood);
  const std::vector<Vector3> middles = {stood + Vector3{-1.5f, 0, 2},    stood + Vector3{3.4f, 0, 0},
                                        stood + Vector3{1.7f, 0, 4.6f},  stood + Vector3{-1.2f, 0, 3.9f},
                                        stood + Vector3{-6.5f, 0, 0.4f}, stood + Vector3{5, 0, -1.3f},
                                        stood + Vector3{-0.5f, 0, 7.2f}, stood + Vector3{6, 0, 6.6f}};
  std::vector<Ref<AimCircleView>> circles;
  for (const Vector3 middle : middles) {
    circles.push_back(Instantiate(Prefabs::Get("prefabs/aims/feedRedAOEScale"))->GetComponent<AimCircleView>());
    circles.back()->UpdateAim(middle, 2.3f);
  }
  for (int turn = 0; turn < 12; ++turn) player.Autoplay(0.1f);
  for (const Vector3 middle : middles)
    EXPECT_GT(Vector3::Distance(PositionOf(Hero()).WithY(0), middle.WithY(0)), 2.8f) << "he stayed in a circle";
}

}  // namespace
}  // namespace torvane
