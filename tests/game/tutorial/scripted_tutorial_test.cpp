/*
 * Runs a scripted tutorial of three steps inside the real dark overlay and checks the order of its
 * callbacks. The tutorial is built from inline YAML and writes each callback to a list as it
 * comes, while the test waits and taps its way through the steps. The overlay has to be open
 * first, since the tutorial is instantiated under its transform.
 */
#include "engine/assets/prefabs.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/yaml.h"
#include "game/tutorial/overlay/tutorial_dark_screen.h"
#include "game/tutorial/overlay/tutorial_screen_base.h"
#include "game/tutorial/overlay/tutorial_step.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

/// A menu tutorial of three steps, each of which a tap ends once it has been read.
class ThreeStepTutorial final : public ExtendedTutorialScreenBase {
 public:
  std::vector<std::string> calls;
  // Starts true, so that the test fails if the end is never told.
  bool overlayOpenAtItsEnd = true;

 protected:
  Ref<TutorialElementsOnScreen> GetScreenElements(int stepId) override {
    calls.push_back(fmt::format("elements {}", stepId));
    // Null offers no elements; the step is still expected to run and complete.
    return nullptr;
  }
  void OnStepCompleted(int i) override { calls.push_back(fmt::format("completed {}", i)); }
  void OnTutorialFinished() override {
    calls.push_back("finished");
    // Read here because a look after the tutorial could not tell whether the overlay shut before
    // this call or after it.
    overlayOpenAtItsEnd = _screenManager->IsScreenOpen(ScreensNames::TutorialDarkScreen);
  }
};
TORVANE_TYPE(ThreeStepTutorial);

class ScriptedTutorialTest : public GameTest {
 protected:
  void SetUp() override { BootToMenu(); }
};

// The steps run one after another, each on the elements that its screen offers for it, and the overlay is shut before
// the tutorial sets the flag by which the service learns of its end.
TEST_F(ScriptedTutorialTest, ItsStepsRunInTurnAndTheOverlayIsShutBeforeItsEndIsTold) {
  const Ref<ScreenManager> screens = Get<ScreenManager>();
  screens->ShowScreen(ScreensNames::TutorialDarkScreen, New<TutorialDarkScreenInMetaData>("Nothing"));
  StepSeconds(0.2f);
  const Ref<ScreenBase> overlay = screens->GetLoadedScreen(ScreensNames::TutorialDarkScreen);
  // The order in _stepsObjects gives the steps their ids: step0 is 0, step2 is 2.
  const Shared<SceneObject> prefab = Prefabs::Build(YamlNode::Parse(R"(
ThreeStepTutorial: {_stepsObjects: [step0, step1, step2], _backgr: backgr, _tapToContinue: tap,
                    _transparentBlock: block}
anchor: fill
children:
  - {name: step0, TutorialStep: {_stepKey: a}}
  - {name: step1, TutorialStep: {_stepKey: b}}
  - {name: step2, TutorialStep: {_stepKey: c}}
  - {name: backgr}
  - {name: tap, text: "", style: label, active: false}
  - {name: block, active: false}
)"));
  const Ref<ThreeStepTutorial> tutorial =
      Get<Container>()->Instantiate(prefab, overlay->GetTransform())->GetComponent<ThreeStepTutorial>();
  const Ref<SceneObject> background = tutorial->GetTransform()->Find("backgr")->GetSceneObject();
  tutorial->ShowTutorial(New<TutorialDarkScreenInMetaData>("three"));
  for (const char* step : {"step0", "step1", "step2"}) {
    // Outlasts the reading time, within which a tap would not end the step.
    StepSeconds(2.7f);
    EXPECT_TRUE(tutorial->GetTransform()->Find(step)->GetSceneObject()->ActiveSelf()) << step;
    EXPECT_FALSE(background->ActiveSelf()) << "hidden while it runs";
    player.TapAt({540, 300});
    StepSeconds(0.2f);
  }
  StepSeconds(1);
  // Comparing the whole list also catches a call that is repeated, missing or early, such as
  // "elements 1" before "completed 0".
  EXPECT_EQ(tutorial->calls, (std::vector<std::string>{"elements 0", "completed 0", "elements 1", "completed 1",
                                                       "elements 2", "completed 2", "finished"}));
  EXPECT_FALSE(tutorial->overlayOpenAtItsEnd);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::TutorialDarkScreen));
  EXPECT_TRUE(background->ActiveSelf());
}

}  // namespace
}  // namespace torvane
