#include "drive/autoplay.h"
#include "engine/assets/prefabs.h"
#include "engine/base/maths/quaternion.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/aims/aim_line_views.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

struct Fan {
  const char* name;
  int lines;
  float degrees;
  /// Whether he should leave the fan as a whole, or only the line he stands on.
  bool leavesTheWedge;
};

/// The bot low in a tall room, under the lines of a volley about to fly from a muzzle far up the room, aimed at him and
/// drawn still, as a telegraph stands once it has stopped following him; the room's one monster stands still far off.
class BotFanTest : public RoomTest, public testing::WithParamInterface<Fan> {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    PlayRoom(
        "....m....\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n"
        ".........\n.........\n.........\n.........",
        "{m: moss_slime}");
    HoldFire();
    Toughen(Hero());
    Toughen(First(Enemies()));
    Pacify(First(Enemies()));
    Place(Hero(), CellCenter(3, 2));
  }

  /// Its lines, evenly over its angle, from the muzzle past the hero.
  void Draw(const Fan& fan) {
    std::vector<float> turns;
    for (int line = 0; line < fan.lines; ++line)
      turns.push_back(-fan.degrees / 2 + fan.degrees * static_cast<float>(line) / static_cast<float>(fan.lines - 1));
    Draw(turns, 6);
  }

  /// Lines so many degrees off the way to the hero, from the muzzle to so far past him; drawn again, they turn after
  /// him, as a volley's do while its thrower winds up.
  void Draw(const std::vector<float>& turns, float beyond) {
    const Vector3 hero = PositionOf(Hero());
    const Vector3 aim = (hero - muzzle).WithY(0).Normalized();
    const float length = Vector3::Distance(hero.WithY(0), muzzle.WithY(0)) + beyond;
    for (size_t line = 0; line < turns.size(); ++line) {
      const Vector3 way = Quaternion::Euler(0, turns[line], 0) * aim;
      const Vector3 points[] = {muzzle, muzzle + way * length};
      if (views.size() <= line)
        views.push_back(Instantiate(Prefabs::Get("prefabs/aims/feedRedLine"))->GetComponent<AimLineView>());
      views[line]->UpdateAim(points);
    }
    facing = aim;
  }

  /// How far, in degrees, the hero stands off the fan's middle, seen from its muzzle.
  float OffTheMiddle() const { return Vector3::Angle((PositionOf(Hero()) - muzzle).WithY(0), facing); }

  const Vector3 muzzle = CellCenter(5, 9);
  Vector3 facing;
  std::vector<Ref<AimLineView>> views;
};

// The ember dragon's fireballs scatter at random within the sectors of his ten lines over 35 degrees, which lie too
// close for the hero to stand between two: stepping out of them one by one, he would stay among them until they flew,
// with a wall at his back. He runs out of the fan to one side. The dread winter witch's five shots fly each
// along its line, 18 degrees apart, with room between them: he steps off the line he stands on, and stays in the gap
// beside it rather than run across the room out of the whole fan.
TEST_P(BotFanTest, LeavesADenseFanAsAWholeAndASparseOneLineByLine) {
  const Fan& fan = GetParam();
  Draw(fan);
  for (int turn = 0; turn < 25; ++turn) player.Autoplay(0.1f);
  if (fan.leavesTheWedge) {
    EXPECT_GT(OffTheMiddle(), fan.degrees / 2) << "he stayed inside the fan";
  } else {
    EXPECT_LT(OffTheMiddle(), fan.degrees / 2) << "he ran out of the whole fan";
    EXPECT_GT(OffTheMiddle(), 3) << "he stayed on the middle line";
  }
}

// The winter witch's nine shards scatter over 70 degrees, each within its ninth, and her lines turn after the hero for
// as long as she winds up: a step onto the ground between two of them only turns them, and near her they lie closer
// than his body is wide. What saves him is the room that distance gives, where the lanes between her shards open and
// they take longer to reach him once they fly: he backs away from her as the lines follow him.
class BotFollowingFanTest : public BotFanTest {};

TEST_F(BotFollowingFanTest, BacksAwayFromAFanThatTurnsAfterHim) {
  // A draw of her sectors, 31 degrees to one side of the hero and 39 to the other, with a gap of 14 between two.
  const std::vector<float> shards = {-29, -20, -13, -5, 2, 9, 23, 30, 37};
  Place(Hero(), muzzle + Vector3{-2, 0, -6});
  const float stood = Vector3::Distance(PositionOf(Hero()).WithY(0), muzzle.WithY(0));
  for (int turn = 0; turn < 8; ++turn) {
    Draw(shards, 30);
    player.Autoplay(0.1f);
  }
  EXPECT_GT(Vector3::Distance(PositionOf(Hero()).WithY(0), muzzle.WithY(0)), stood + 5)
      << "he stayed near her as her lines followed him";
}

INSTANTIATE_TEST_SUITE_P(Fans, BotFanTest,
                         testing::Values(Fan{"dragon", 10, 35, true}, Fan{"witch_shards", 9, 70, true},
                                         Fan{"dread_witch", 5, 72, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvane
