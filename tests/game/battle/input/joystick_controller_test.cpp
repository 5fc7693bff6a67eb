#include "game/battle/input/joystick_controller.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "game/battle/components/characteristics_component.h"
#include "game/run/death/death_factory.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

constexpr int kFinger = 0;

class JoystickTest : public RoomTest {
 protected:
  /// Wins the room, and walks the hero through the gate under a finger that holds the stick pushed up: the stick's
  /// screen goes while the next room loads and comes back under the finger, which never left the glass unless it is
  /// lifted as the room ends. Gives where the finger is held, once the hero is free in the next room.
  Vector2 HoldTheStickUpThroughTheGate(bool liftAsTheRoomEnds = false) {
    PlayRoom("....s....\n.........\n....@....\n.........");
    Get<DeathFactory>()->KillEntity(Enemies().front()->Id);
    WaitForStage(GameStage::AfterBattle);
    StepSeconds(1);

    const Vector2 press(Screen::Width() * 0.5f, Screen::Height() * 0.75f);
    Place(Hero(), BeforeTheGate());
    Input::PostTouch(kFinger, TouchPhase::Began, press);
    Step();
    Input::PostTouch(kFinger, TouchPhase::Moved, press + Up());
    const Ref<EntityManager> room = Entities();
    if (liftAsTheRoomEnds) {
      EXPECT_TRUE(StepUntil([&] { return !room; }, 10));
      Lift(press + Up());
    }
    EXPECT_TRUE(StepUntil([&] { return !room && Entities() && Stage() == GameStage::Battle && HeroIsFree(); }, 10));
    return press + Up();
  }

  static Vector2 Up() { return {0, Screen::Height() * 0.05f}; }

  /// How far the hero walks in half a second, and which way.
  Vector3 WalkedInHalfASecond() {
    const Vector3 before = PositionOf(Hero());
    StepSeconds(0.5f);
    return PositionOf(Hero()) - before;
  }

  void Lift(Vector2 at) {
    Input::PostTouch(kFinger, TouchPhase::Ended, at);
    Step();
  }
};

TEST_F(JoystickTest, AFingerHeldThroughTheGateSteersTheHeroInTheNextRoom) {
  const Vector2 held = HoldTheStickUpThroughTheGate();
  StepSeconds(0.5f);
  Input::PostTouch(kFinger, TouchPhase::Moved, held + Up());
  const float walked = WalkedInHalfASecond().Magnitude();
  Lift(held + Up());
  EXPECT_GT(walked, 1) << "the finger moved, and the hero should have followed it";
}

// A finger held still, as a mouse is, takes the stick back where it stood as the room ended, and the hero walks on at
// once: from where the finger lay, the knob would stand in the middle under a stick drawn as pushed, and he would
// stand until the finger moved, with a boss coming down on him.
TEST_F(JoystickTest, AFingerHeldStillThroughTheGateWalksTheHeroOnAtOnce) {
  const Vector2 held = HoldTheStickUpThroughTheGate();
  const float walked = WalkedInHalfASecond().z;
  Lift(held);
  EXPECT_GT(walked, 1) << "the hero stood under a finger that held the stick up";
}

// Only the finger that held the stick through the gate takes it back where it stood: one lifted as the room ended and
// put down afresh starts the stick under itself, and a stick whose knob lies under the finger does not move the hero.
TEST_F(JoystickTest, AFreshTouchAfterTheGateStartsTheStickUnderTheFinger) {
  const Vector2 held = HoldTheStickUpThroughTheGate(true);
  const Vector2 press = held - Vector2(Screen::Width() * 0.15f, 0);
  Input::PostTouch(kFinger, TouchPhase::Began, press);
  Step();
  const float walked = WalkedInHalfASecond().Magnitude();
  Input::PostTouch(kFinger, TouchPhase::Moved, press + Up());
  StepSeconds(0.1f);
  const float walkedUp = WalkedInHalfASecond().z;
  Lift(press + Up());
  EXPECT_LT(walked, 0.1f) << "a fresh touch started the stick away from the finger";
  EXPECT_GT(walkedUp, 1) << "the fresh touch did not steer";
}

}  // namespace
}  // namespace torvane
