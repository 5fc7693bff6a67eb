/*
 * Draws the stick and the debugging stroke from values that the callers work out. `Place` and
 * `DrawSwipe` take screen positions, while `PointKnob` and `Rest` set anchored ones in canvas
 * units, so the two kinds must not be mixed.
 */
#include "game/battle/input/joystick_visual.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"

namespace torvane {

TORVANE_TYPE(JoystickVisual);
TORVANE_TYPE(SwipeVisual);

void JoystickVisual::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, joystickRectTransform, joystickPanelRectTransform, onlyStickRectTransform, shineCanvasGroup,
                 joysticCanvasGroup);
}

// A base 200 units high on a canvas scaled by 1.5 has a radius of 150 pixels.
float JoystickVisual::Radius(float canvasScale) const { return joystickRectTransform->Size().y / 2 * canvasScale; }

void JoystickVisual::Place(Vector2 center, Vector2 knob) const {
  // The panel moves first: it holds the knob, which would otherwise be carried off its place.
  joystickPanelRectTransform->SetPosition(center.ToVector3());
  onlyStickRectTransform->SetPosition(knob.ToVector3());
}

void JoystickVisual::PointKnob(Vector2 direction) const {
  onlyStickRectTransform->SetAnchoredPosition(direction.Normalized() * Radius(1));
}

void JoystickVisual::Rest(Vector2 anchoredPosition) const {
  joystickPanelRectTransform->SetAnchoredPosition(anchoredPosition);
  onlyStickRectTransform->SetAnchoredPosition(Vector2::Zero);
}

void JoystickVisual::UpdateJoystickShine(Vector2 deflection) const {
  // Full light comes halfway to the rim: a lean of 0.25 gives 0.5, and 0.5 or more gives 1.
  shineCanvasGroup->alpha = Clamp01(2 * deflection.Magnitude());
  shineCanvasGroup->GetTransform()->SetLocalEulerAngles({0, 0, Vector2::SignedAngle(Vector2::Up, deflection)});
}

void SwipeVisual::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, swipeRectTransform);
}

void SwipeVisual::SetShown(bool shown) const { swipeRectTransform->GetSceneObject()->SetActive(shown); }

void SwipeVisual::DrawSwipe(Vector2 from, Vector2 to) const {
  swipeRectTransform->SetPosition(((from + to) / 2).ToVector3());
  swipeRectTransform->SetLocalEulerAngles({0, 0, Vector2::SignedAngle(Vector2::Right, to - from)});
  // From (0, 0) to (60, 80) the stroke is 100 long and placed at (30, 40); its thickness is kept.
  swipeRectTransform->SetSizeDelta({Vector2::Distance(from, to), swipeRectTransform->SizeDelta().y});
}

}  // namespace torvane
