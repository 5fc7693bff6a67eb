/*
 * Checks when a tutorial step counts as completed, by spawning steps from inline YAML and driving
 * them with simulated key presses, stepped time and raised control events. Each test activates a
 * step, with lifted elements where its wait needs them, then reads IsCompleted before and after
 * the event that should end it.
 */
#include "engine/async/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "game/tutorial/overlay/tutorial_step.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

/// A step of a menu tutorial, shown over elements lifted from the menu, and what ends it.
class TutorialStepsTest : public EngineTest {
 protected:
  // The text is spliced in right after the TutorialStep entry, so a non-empty one must begin with
  // a comma; an empty one leaves the step with no wait component.
  static Ref<TutorialStep> StepWith(std::string_view waits) {
    return Spawn(fmt::format("{{TutorialStep: {{_stepKey: go}}{}}}", waits))->GetComponent<TutorialStep>();
  }

  /// A source on the menu and its copy over the shade, each with what the test gives them.
  static LiftedElement Lifted(std::string_view components) {
    // Spawning the same text twice gives two separate objects, so a change to the copy reaches the
    // source only if the step carries it over.
    const std::string yaml = fmt::format("{{{}}}", components);
    return {.source = Spawn(yaml), .copy = Spawn(yaml)};
  }

  void Tap() {
    PressKey(KeyCode::Space);
    Step();
  }
};

TEST_F(TutorialStepsTest, AStepWithNothingToWaitForTakesOnlyATapMadeOnceItHasBeenRead) {
  const Ref<TutorialStep> step = StepWith("");
  step->SetActive(true);
  StepSeconds(1);
  Tap();
  EXPECT_FALSE(step->IsCompleted) << "a tap in its first two seconds is meant for what was there before";
  StepSeconds(1.1f);
  Tap();
  EXPECT_TRUE(step->IsCompleted);

  step->SetActive(false);
  EXPECT_FALSE(step->IsCompleted) << "so that it can run again";
}

TEST_F(TutorialStepsTest, AStepThatWaitsForATapOrAWhileEndsOnTheFirstAndTheWhileIsOfGameTime) {
  const Ref<TutorialStep> waited = StepWith(", WaitForAnyClickOrTime: {_time: 5}");
  waited->SetActive(true);
  // At scale 0 the six stepped seconds must add nothing to the wait of 5; the 5.1 after the scale
  // returns to 1 have to fill it alone.
  Time::SetTimeScale(0);
  StepSeconds(6);
  EXPECT_FALSE(waited->IsCompleted) << "a paused game is still the step's";
  Time::SetTimeScale(1);
  StepSeconds(5.1f);
  EXPECT_TRUE(waited->IsCompleted);

  const Ref<TutorialStep> tapped = StepWith(", WaitForAnyClickOrTime: {_time: 5}");
  tapped->SetActive(true);
  Step();
  Tap();
  EXPECT_TRUE(tapped->IsCompleted) << "at once, with no time to read it";
}

TEST_F(TutorialStepsTest, AStepEndsOnThePressOfTheFirstLiftedButtonThatCanBePressed) {
  const LiftedElement locked = Lifted("Button: {}");
  locked.copy->GetComponent<Button>()->SetInteractable(false);
  const LiftedElement open = Lifted("Button: {}");
  const Ref<TutorialStep> step = StepWith(", WaitForButtonClick: {}");
  step->SetActive(true, {locked, open});

  locked.copy->GetComponent<Button>()->OnClick.Raise();
  EXPECT_FALSE(step->IsCompleted);
  // Three seconds is past the two-second reading time, so only the button wait can be what refuses
  // this tap.
  StepSeconds(3);
  Tap();
  EXPECT_FALSE(step->IsCompleted) << "a tap elsewhere is not the press it waits for";
  open.copy->GetComponent<Button>()->OnClick.Raise();
  EXPECT_TRUE(step->IsCompleted);
}

TEST_F(TutorialStepsTest, AStepOnAToggleEndsAsItsCopyIsSwitchedOnAndSwitchesItsSourceOnToo) {
  const LiftedElement lifted = Lifted("Toggle: {}");
  const Ref<Toggle> copy = lifted.copy->GetComponent<Toggle>();
  const Ref<TutorialStep> step = StepWith(", WaitForToggleClick: {}");
  step->SetActive(true, {lifted});

  // Starting silently from on makes the next call a real switch from on to off.
  copy->SetIsOnWithoutNotify(true);
  copy->SetIsOn(false);
  EXPECT_FALSE(step->IsCompleted) << "switched off, it waits on";
  copy->SetIsOn(true);
  EXPECT_TRUE(step->IsCompleted);
  EXPECT_TRUE(lifted.source->GetComponent<Toggle>()->IsOn());
}

}  // namespace
}  // namespace torvane
