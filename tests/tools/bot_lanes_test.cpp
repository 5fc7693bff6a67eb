#include "drive/autoplay.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/aims/aim_line_views.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// The bot by the room's right wall, in the line of a beam drawn from far up the room through where he stands at each
/// look, as the sun pharaoh's follows him until it fires; the room's one monster stands still far off.
class BotLanesTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    PlayRoom("....m....\n.........\n.........\n.........\n.........\n.........\n.........", "{m: moss_slime}");
    HoldFire();
    Toughen(Hero());
    Toughen(First(Enemies()));
    Pacify(First(Enemies()));
    Place(Hero(), CellCenter(8, 1));
    beam = Instantiate(Prefabs::Get("prefabs/aims/feedRedBeam"))->GetComponent<AimLineView>();
  }

  /// From the top of his column, past him to the far wall.
  void AimAtTheHero() const {
    const Vector3 from = CellCenter(8, 6), hero = PositionOf(Hero());
    const Vector3 points[] = {from, hero + (hero - from).WithY(0).Normalized() * 10};
    beam->UpdateAim(points);
  }

  Ref<AimLineView> beam;
};

// Each way out of the line is as good as another, but the wall stops those to the right: he runs on along the way that
// he took, as a player does. Weighing the ways afresh at each look, he would step away from the wall and back to it,
// and stand in the line until the beam fired.
TEST_F(BotLanesTest, RunsOneWayOutOfABeamThatFollowsHim) {
  Vector3 last = PositionOf(Hero()).WithY(0), lastStep;
  int turnsBack = 0;
  for (int turn = 0; turn < 12; ++turn) {
    AimAtTheHero();
    player.Autoplay(0.1f);
    const Vector3 now = PositionOf(Hero()).WithY(0), step = now - last;
    if (Vector3::Dot(step, lastStep) < 0) ++turnsBack;
    if (step.Magnitude() > 0.05f) lastStep = step;
    last = now;
  }
  EXPECT_EQ(turnsBack, 0) << "he stepped to and fro in the beam's line";
  EXPECT_GT(CellCenter(8, 1).x - last.x, 2) << "he did not get away from the wall";
}

/// The bot in the open, in the lane of a dash drawn from the ember dragon's body through where he stands at each look,
/// as his follows the hero until he sets off; the dragon stands still.
class BotDashTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    PlayRoom(".........\n.........\n.........\n....m....\n.........\n.........\n.........\n.........\n.........",
             "{m: ember_dragon}");
    HoldFire();
    Toughen(Hero());
    Toughen(First(Enemies()));
    Pacify(First(Enemies()));
    Place(First(Enemies()), CellCenter(4, 7));
    Place(Hero(), CellCenter(4, 4));
    dash = Instantiate(Prefabs::Get("prefabs/aims/feedRedDashWide"))->GetComponent<AimLineDashView>();
  }

  /// From the dragon, through the hero, as far as a dash goes.
  void AimAtTheHero() const {
    const Vector3 from = PositionOf(First(Enemies())), hero = PositionOf(Hero());
    const Vector3 points[] = {from, from + (hero - from).WithY(0).Normalized() * 12};
    dash->UpdateAim(points);
  }

  Ref<AimLineDashView> dash;
};

// A step across a lane that turns after him only turns it: what he can win is time, and he keeps away from where the
// dash sets off, that once it is on its way he has time to step out of it. Stepping across it, he would stand as near
// the dragon as he began when he set off, and no step would take him out of his way in time.
TEST_F(BotDashTest, KeepsAwayFromADashThatFollowsHim) {
  const float before = Apart(Hero(), First(Enemies()));
  for (int turn = 0; turn < 10; ++turn) {
    AimAtTheHero();
    player.Autoplay(0.1f);
  }
  const float after = Apart(Hero(), First(Enemies()));
  EXPECT_GT(after - before, 5) << "he stayed near the dash's start";
}

}  // namespace
}  // namespace torvane
