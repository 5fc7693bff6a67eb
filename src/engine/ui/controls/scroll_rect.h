#pragma once

#include "engine/ui/events/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };
TORVANE_ENUM(MovementType, Unrestricted, Elastic, Clamped);

/// Moves its `content` behind a viewport by dragging and by the wheel, with inertia. It runs on unscaled time.
class ScrollRect : public UiComponent,
                   public IPotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  void Describe(Archive& archive) override;

  /// (0, 0) shows the content's bottom left, (1, 1) its top right.
  Vector2 NormalizedPosition();
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetNormalizedPosition(Axis axis, float position);
  void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(kVertical, position); }
  void StopMovement() { velocity = Vector2::Zero; }
  /// How far its content reaches below the view, in the content's parent's units: 0 once it is scrolled to its end,
  /// or where all of it shows.
  float HiddenBelow() const;
  /// `viewport`, or else its own rectangle.
  Ref<RectTransform> ViewRect() const { return viewport ? viewport : GetRectTransform(); }

  void OnPotentialDrag(const PointerEventData& event) override { StopMovement(); }
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override { _dragging = false; }
  void OnScroll(const PointerEventData& event) override;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// About the seconds in which it springs back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// The share of the speed that is left after a second.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  /// Canvas units a second.
  Vector2 velocity;

  /// With the normalized position, after the content has moved.
  Event<Vector2> OnValueChanged;

 protected:
  void OnDisable() override;
  void OnTransformParentChanged() override { _canvas = nullptr; }
  void LateUpdate() override;
  /// How far the content moves for each unit that the finger does.
  virtual float DragFactor() const { return 1; }

 private:
  /// The lowest and the highest anchored position at which the content covers the view.
  Rect Travel() const;
  bool Scrolls(Axis axis) const { return axis == kHorizontal ? horizontal : vertical; }
  void Coast(float seconds);

  Ref<Canvas> _canvas;
  bool _dragging = false;
  Vector2 _pointerStart;
  Vector2 _contentStart;
  Vector2 _lastPosition;
};

}  // namespace engine
