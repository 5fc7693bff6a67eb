#include "game/battle/input/joystick_controller.h"

#include <functional>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/components/characteristics_component.h"
#include "game/run/death/death_factory.h"
#include "game/ui/run/abilities/choose_ability_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

constexpr int kFinger = 0;

class JoystickTest : public RoomTest {
 protected:
  /// Wins the room and puts the hero before its open gate.
  void StandBeforeTheOpenGate() {
    PlayRoom("....s....\n.........\n....@....\n.........");
    Get<DeathFactory>()->KillEntity(Enemies().front()->Id);
    WaitForStage(GameStage::AfterBattle);
    StepSeconds(1);
    Place(Hero(), BeforeTheGate());
  }

  /// Wins the room, and walks the hero through the gate under a finger that holds the stick pushed up: the stick's
  /// screen goes while the next room loads and comes back under the finger, which never left the glass unless
  /// `asTheRoomEnds` does something to it, given where it is held. Gives that, once the hero is free in the next room.
  Vector2 HoldTheStickUpThroughTheGate(const std::function<void(Vector2)>& asTheRoomEnds = {}) {
    StandBeforeTheOpenGate();
    const Vector2 press(Screen::Width() * 0.5f, Screen::Height() * 0.75f);
    Input::PostTouch(kFinger, TouchPhase::Began, press);
    Step();
    Input::PostTouch(kFinger, TouchPhase::Moved, press + Up());
    const Ref<EntityManager> room = Entities();
    if (asTheRoomEnds) {
      EXPECT_TRUE(StepUntil([&] { return !room; }, 10));
      asTheRoomEnds(press + Up());
    }
    EXPECT_TRUE(StepUntil([&] { return !room && Entities() && Stage() == GameStage::Battle && HeroIsFree(); }, 10));
    return press + Up();
  }

  static Vector2 Up() { return {0, Screen::Height() * 0.05f}; }

  /// Wins the room and walks the hero through the gate under `hold`, a finger or a key that starts before the gate and
  /// is never let go. Gives how many frames of the next room pass before he walks on in it.
  int FramesUntilTheHeroWalksOn(const std::function<void()>& hold) {
    StandBeforeTheOpenGate();
    hold();
    const Ref<EntityManager> room = Entities();
    EXPECT_TRUE(StepUntil([&] { return !room && Entities() && Hero(); }, 10));
    Vector3 was = PositionOf(Hero());
    for (int frame = 0; frame < 120; ++frame) {
      Step();
      const Vector3 now = PositionOf(Hero());
      if (now.z - was.z > 0.01f) return frame;
      was = now;
    }
    return 120;
  }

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

// How the hero is walked through the gate: a held key, or a finger held still this many lengths of `Up` from where it
// came down, on the stick's area or past its kerb.
struct Hold {
  const char* name;
  float reach;
};

class JoystickGateTest : public JoystickTest, public testing::WithParamInterface<Hold> {};

// A finger held still through the gate takes the stick back as soon as the stick is on again, wherever it lies, on the
// stick's area or past its kerb: the hero walks on in the next room's first frames, as under a held key, rather than
// stand there until the finger crosses the stick's surface again.
TEST_P(JoystickGateTest, TheHeroWalksOnInTheNextRoomAsSoonAsUnderAHeldKey) {
  const Vector2 press(Screen::Width() * 0.5f, Screen::Height() * 0.75f);
  const Vector2 held = press + Up() * GetParam().reach;
  const int frames = FramesUntilTheHeroWalksOn([&] {
    if (GetParam().reach == 0) return Input::PostKey(KeyCode::W, KeyPhase::Down);
    Input::PostTouch(kFinger, TouchPhase::Began, press);
    Step();
    Input::PostTouch(kFinger, TouchPhase::Moved, held);
  });
  EXPECT_LE(frames, 1) << "the hero stood for " << frames << " frames of the next room";
}

INSTANTIATE_TEST_SUITE_P(Holds, JoystickGateTest,
                         testing::Values(Hold{"Key", 0}, Hold{"FingerOnTheArea", 1}, Hold{"FingerPastTheKerb", 3}),
                         [](const testing::TestParamInfo<Hold>& info) { return std::string(info.param.name); });

// Only the finger that held the stick through the gate takes it back where it stood: one lifted as the room ended and
// put down afresh starts the stick under itself, and a stick whose knob lies under the finger does not move the hero.
TEST_F(JoystickTest, AFreshTouchAfterTheGateStartsTheStickUnderTheFinger) {
  const Vector2 held = HoldTheStickUpThroughTheGate([this](Vector2 at) { Lift(at); });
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

// A lost focus cancels every touch: the finger that held the stick as the room ended does not take it back in the next
// room, though the button stays down, and the stick rests.
TEST_F(JoystickTest, AFingerCancelledByALostFocusAsTheRoomEndsDoesNotSteerInTheNextRoom) {
  const Vector2 held = HoldTheStickUpThroughTheGate([this](Vector2 at) {
    Input::PostFocusLost();
    Step();
    Input::PostTouch(kFinger, TouchPhase::Moved, at + Up());
  });
  const float walked = WalkedInHalfASecond().Magnitude();
  Lift(held + Up());
  EXPECT_LT(walked, 0.1f) << "a touch cancelled by the lost focus steered the hero";
}

// A movement key draws the knob towards its way, and letting it go puts the knob back in the middle at once, however
// briefly it was held, and whatever the hero was doing.
TEST_F(JoystickTest, TheKnobComesBackToTheMiddleAsAMovementKeyIsLetGo) {
  PlayRoom("....s....\n.........\n....@....\n.........");
  const Ref<ScreenBase> joystick = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Joystick);
  ASSERT_TRUE(joystick && joystick->GetTransform()->Find("panel/knob"));
  const Ref<RectTransform> knob = RectTransform::Of(*joystick->GetTransform()->Find("panel/knob"));
  for (const int held : {1, 2, 10}) {
    Input::PostKey(KeyCode::D, KeyPhase::Down);
    for (int frame = 0; frame < held; ++frame) Step();
    EXPECT_GT(knob->AnchoredPosition().x, 1) << "held " << held;
    Input::PostKey(KeyCode::D, KeyPhase::Up);
    Step();
    EXPECT_EQ(knob->AnchoredPosition(), Vector2::Zero) << "held " << held << ": let go";
    Step();
    EXPECT_EQ(knob->AnchoredPosition(), Vector2::Zero) << "held " << held << ": a frame later";
  }
}

// A choice of abilities stops time: a movement key held through it leaves the knob at rest, and walks the hero on once
// the choice is made.
TEST_F(JoystickTest, AMovementKeyHeldWhileAbilitiesAreOfferedLeavesTheKnobAtRest) {
  PlayRoom("....s....\n.........\n....@....\n.........");
  const Ref<ScreenBase> joystick = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Joystick);
  ASSERT_TRUE(joystick && joystick->GetTransform()->Find("panel/knob"));
  const Ref<RectTransform> knob = RectTransform::Of(*joystick->GetTransform()->Find("panel/knob"));
  Get<ScreenManager>()->ShowScreen(
      ScreensNames::AbilityChoose,
      New<ChooseAbilityData>(Action<Ref<BaseEffect>>(), 3,
                             std::vector<std::string>{"FireShot", "SideShots", "Ricochet"}));
  ASSERT_TRUE(StepUntil([] { return Get<ScreenManager>()->IsScreenOpen(ScreensNames::AbilityChoose); }, 5));
  const Vector3 was = PositionOf(Hero());
  Input::PostKey(KeyCode::D, KeyPhase::Down);
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    EXPECT_EQ(knob->AnchoredPosition(), Vector2::Zero) << "frame " << frame;
  }
  EXPECT_EQ(PositionOf(Hero()), was);
  Get<ScreenManager>()->CloseScreen(ScreensNames::AbilityChoose);
  StepSeconds(0.5f);
  EXPECT_GT(knob->AnchoredPosition().x, 1);
  EXPECT_GT(PositionOf(Hero()).x, was.x + 0.1f);
  Input::PostKey(KeyCode::D, KeyPhase::Up);
}

}  // namespace
}  // namespace torvane
