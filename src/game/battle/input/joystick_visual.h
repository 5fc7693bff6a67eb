#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace torvane {

/// The drawn joystick: a panel that jumps to the finger, holding the base and the knob.
class JoystickVisual : public Component {
 public:
  void Describe(Archive& archive) override;

  /// The base's radius, in screen pixels.
  float Radius(float canvasScale) const;
  /// Both are screen positions.
  void Place(Vector2 center, Vector2 knob) const;
  /// Puts the knob on the rim, or in the middle for no direction.
  void PointKnob(Vector2 direction) const;
  void Rest(Vector2 anchoredPosition) const;
  /// Lights the side of the base towards which the stick leans.
  void UpdateJoystickShine(Vector2 deflection) const;

  Ref<RectTransform> joystickRectTransform;
  Ref<RectTransform> joystickPanelRectTransform;
  Ref<RectTransform> onlyStickRectTransform;
  Ref<CanvasGroup> shineCanvasGroup;
  Ref<CanvasGroup> joysticCanvasGroup;
};

/// A stroke that shows a swipe, for debugging.
class SwipeVisual : public Component {
 public:
  void Describe(Archive& archive) override;
  void SetShown(bool shown) const;
  void DrawSwipe(Vector2 from, Vector2 to) const;

  Ref<RectTransform> swipeRectTransform;
};

}  // namespace torvane
