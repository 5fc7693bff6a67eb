#pragma once

#include "engine/scene/component.h"
#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace engine {
class Animator;
class GraphicRaycaster;
}  // namespace engine

namespace torvane {

enum class TutorialAnimType { SwipeUp = 0, SwipeUpAndLeft = 1, SwipeUpAndRight = 2 };
TORVANE_ENUM(TutorialAnimType, SwipeUp, SwipeUpAndLeft, SwipeUpAndRight);

/// A hand that shows a new player how to push the stick, which takes no input meanwhile.
class JoystickTutorial : public Component {
 public:
  void Describe(Archive& archive) override;

  void SetActiveTutorial(bool active);
  void SetTutorialAnimType(TutorialAnimType type);

 private:
  Ref<GraphicRaycaster> _joystickInput;
  std::vector<Ref<SceneObject>> _tutorialObjects;
  Ref<Animator> _tutorialAnimator;
};

}  // namespace torvane
