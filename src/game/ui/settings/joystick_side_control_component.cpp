#include "game/battle/input/joystick_controller.h"
#include "game/ui/settings/ui_side_control_component.h"

namespace torvane {
namespace {

/// Makes the player's control side the joystick's resting place.
class JoystickSideControlComponent : public UISideControlComponent {
  void UpdateSide() override {
    UISideControlComponent::UpdateSide();
    const Ref<JoystickController> joystick = GetComponentInParent<JoystickController>(true);
    if (joystick) joystick->DefaultJoystickPlace = GetRectTransform()->AnchoredPosition();
  }
};

TORVANE_TYPE(JoystickSideControlComponent);

}  // namespace
}  // namespace torvane
