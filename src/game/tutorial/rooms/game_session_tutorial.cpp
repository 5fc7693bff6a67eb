#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/tutorial/overlay/tutorial_screen_base.h"
#include "game/tutorial/rooms/joystick_tutorial.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/screens/screen_manager.h"
#include "game/ui/screens/screens_names.h"

namespace torvane {

/// The hints of the tutorial rooms. A hint's key is its room's index.
class GameSessionTutorial final : public TutorialScreenBase {
 public:
  void Describe(Archive& archive) override {
    TutorialScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _firstTutorialHand, _firstTutorialHandAnimator, _tutorialScreenBG);
  }

  void ShowTutorial(const std::string& keyStep) override {
    if (keyStep == "0") ShowJoystickHint(TutorialAnimType::SwipeUp);
    if (keyStep == "2") ShowJoystickHint(TutorialAnimType::SwipeUpAndLeft);
    if (keyStep == "3") ShowSwipeHint();
  }

  void CloseAllElements() override {
    TutorialScreenBase::CloseAllElements();
    _firstTutorialHand->SetActive(false);
    _lastSequence.Kill();
  }

 private:
  void ShowJoystickHint(TutorialAnimType swipe) {
    _tutorialScreenBG->SetActive(false);
    const auto hint =
        _screenManager->GetLoadedScreen(ScreensNames::Joystick)->GetComponentInChildren<JoystickTutorial>();
    hint->SetActiveTutorial(true);
    hint->SetTutorialAnimType(swipe);
    CheckKeyForCloseScreen({this,
                            [this, hint] {
                              _tutorialScreenBG->SetActive(true);
                              hint->SetActiveTutorial(false);
                            }})
        .Forget();
  }

  void ShowSwipeHint() {
    ChangeStateTransparentBlock(true);
    _firstTutorialHand->SetActive(true);
    _firstTutorialHandAnimator->SetTrigger(EnumName(TutorialAnimType::SwipeUpAndRight));
    CheckKeyForCloseScreen().Forget();
  }

  Ref<SceneObject> _firstTutorialHand;
  Ref<Animator> _firstTutorialHandAnimator;
  Ref<SceneObject> _tutorialScreenBG;
};
TORVANE_TYPE(GameSessionTutorial);

}  // namespace torvane
