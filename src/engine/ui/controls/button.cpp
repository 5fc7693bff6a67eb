/*
 * Passes a click on to the listeners of OnClick while the button is interactable.
 */
#include "engine/ui/controls/button.h"

namespace engine {

TORVANE_TYPE(Button);

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) OnClick.Raise();
}

}  // namespace engine
