#include "game/battle/input/joystick_controller.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "game/battle/components/characteristics_component.h"
#include "game/run/death/death_factory.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

using JoystickTest = RoomTest;

constexpr int kFinger = 0;

// The stick's screen goes while the next room loads and comes back under a finger that never left the glass.
TEST_F(JoystickTest, AFingerHeldThroughTheGateSteersTheHeroInTheNextRoom) {
  PlayRoom("....s....\n.........\n....@....\n.........");
  Get<DeathFactory>()->KillEntity(Enemies().front()->Id);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(1);

  const Vector2 press(Screen::Width() * 0.5f, Screen::Height() * 0.75f);
  const Vector2 up(0, Screen::Height() * 0.05f);
  Place(Hero(), BeforeTheGate());
  Input::PostTouch(kFinger, TouchPhase::Began, press);
  Step();
  Input::PostTouch(kFinger, TouchPhase::Moved, press + up);
  const Ref<EntityManager> room = Entities();
  ASSERT_TRUE(StepUntil([&] { return !room && Entities() && Stage() == GameStage::Battle && HeroIsFree(); }, 10));
  StepSeconds(0.5f);

  const Vector3 before = PositionOf(Hero());
  Input::PostTouch(kFinger, TouchPhase::Moved, press + up * 2.0f);
  StepSeconds(0.5f);
  const float walked = Vector3::Distance(PositionOf(Hero()), before);
  Input::PostTouch(kFinger, TouchPhase::Ended, press + up * 2.0f);
  Step();
  EXPECT_GT(walked, 1) << "the finger moved, and the hero should have followed it";
}

// A finger held still through the gate, as a mouse is, took the stick back where it lay, with the knob in the middle:
// the hero stood in the next room, under the stick drawn as pushed, and King Gloop came down on him before he could
// move. The stick that it takes back stands where it stood, and the hero walks on at once.
TEST_F(JoystickTest, AFingerHeldStillThroughTheGateWalksTheHeroOnAtOnce) {
  PlayRoom("....s....\n.........\n....@....\n.........");
  Get<DeathFactory>()->KillEntity(Enemies().front()->Id);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(1);

  const Vector2 press(Screen::Width() * 0.5f, Screen::Height() * 0.75f);
  const Vector2 up(0, Screen::Height() * 0.05f);
  Place(Hero(), BeforeTheGate());
  Input::PostTouch(kFinger, TouchPhase::Began, press);
  Step();
  Input::PostTouch(kFinger, TouchPhase::Moved, press + up);
  const Ref<EntityManager> room = Entities();
  ASSERT_TRUE(StepUntil([&] { return !room && Entities() && Stage() == GameStage::Battle && HeroIsFree(); }, 10));

  const Vector3 before = PositionOf(Hero());
  StepSeconds(0.5f);
  const Vector3 after = PositionOf(Hero());
  Input::PostTouch(kFinger, TouchPhase::Ended, press + up);
  Step();
  EXPECT_GT(after.z - before.z, 1) << "the hero stood under a finger that held the stick up";
}

}  // namespace
}  // namespace torvane
