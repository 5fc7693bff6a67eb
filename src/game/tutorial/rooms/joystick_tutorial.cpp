/*
 * Shows or hides the hint's objects and switches the stick's raycaster the opposite way.
 */
#include "game/tutorial/rooms/joystick_tutorial.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "game/core/helpers/scene_helpers.h"

namespace torvane {

TORVANE_TYPE(JoystickTutorial);

void JoystickTutorial::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _joystickInput, _tutorialObjects, _tutorialAnimator);
}

void JoystickTutorial::SetActiveTutorial(bool active) {
  _joystickInput->SetEnabled(!active);
  Helpers::SetActive(_tutorialObjects, active);
}

// The value's name is the trigger's name: SwipeUp sets the trigger "SwipeUp", so renaming one
// without the other breaks the hint's animation.
void JoystickTutorial::SetTutorialAnimType(TutorialAnimType type) { _tutorialAnimator->SetTrigger(EnumName(type)); }

}  // namespace torvane
