/*
 * Scrolls the content by setting its anchored position, which dragging, the wheel, coasting and
 * direct calls measure against one range, `Travel`. While a drag lasts, OnDrag places the content
 * and LateUpdate turns its movement into `velocity`; afterwards Coast spends that speed, or
 * springs the content back. LateUpdate compares positions between frames to raise OnValueChanged,
 * so it also reports moves made by other code.
 */
#include "engine/ui/controls/scroll_rect.h"

#include "engine/async/time.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

constexpr float kWheelStep = 140;
constexpr float kRubberStiffness = 0.55f;
/// How quickly the speed follows the finger's, per second.
constexpr float kVelocityResponse = 20;
constexpr float kRestingSpeed = 5;
constexpr float kRestingDistance = 0.1f;

/// How far the content follows a finger that has pulled it past its end.
float Rubber(float overshoot, float viewLength) {
  // The pull starts at 0.55 units for each unit of overshoot and nears `viewLength` without
  // reaching it: 100 units past the end of a view of 100 show as about 35. A view without length
  // would divide by zero.
  if (viewLength <= 0) return 0;
  return Sign(overshoot) * viewLength * (1 - 1 / (std::abs(overshoot) * kRubberStiffness / viewLength + 1));
}

Vector2 ClampTo(const Rect& area, Vector2 point) { return Vector2::Max(area.Min(), Vector2::Min(area.Max(), point)); }

}  // namespace

TORVANE_TYPE(ScrollRect);

void ScrollRect::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, content, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
                 scrollSensitivity);
  TORVANE_OPTIONAL_FIELDS(archive, viewport);
}

// `contentMin` moves along with the anchored position, so the range does not depend on where the
// content is now. At the highest position the lower left edges meet. Content of 300 in a view of
// 100 has a spare of -200, hence a range 200 long; content of 60 with its pivot at 1 has a single
// position, 40 above the view's lower edge.
Rect ScrollRect::Travel() const {
  const Rect view = ViewRect()->GetRect();
  const Vector2 scale = content->LocalScale().XY();
  const Vector2 size = content->Size() * scale;
  const Vector2 contentMin = content->LocalPosition().XY() + content->GetRect().Min() * scale;
  const Vector2 spare = view.Size() - size;
  // Content that is smaller than the view rests where its pivot says.
  const Vector2 highest =
      content->AnchoredPosition() + view.Min() - contentMin + Vector2::Max(spare, Vector2::Zero) * content->Pivot();
  return Rect::MinMax(highest + Vector2::Min(spare, Vector2::Zero), highest);
}

float ScrollRect::HiddenBelow() const {
  if (!content) return 0;
  return std::max(Travel().Max().y - content->AnchoredPosition().y, 0.0f);
}

Vector2 ScrollRect::NormalizedPosition() {
  const Rect travel = Travel();
  // An axis without travel keeps the pivot as its answer, which also avoids dividing by zero.
  Vector2 position = content->Pivot();
  for (const Axis axis : {kHorizontal, kVertical}) {
    if (travel.Size()[axis] > 0)
      position[axis] = (travel.Max() - content->AnchoredPosition())[axis] / travel.Size()[axis];
  }
  return position;
}

void ScrollRect::SetNormalizedPosition(Axis axis, float position) {
  // Travel reads sizes, so pending layout has to be done first. With a travel of 200, position
  // 0.25 then lies 50 below the highest anchored position.
  Canvas::ForceUpdateCanvases();
  content->ForceRebuildLayout();
  const Rect travel = Travel();
  Vector2 anchored = content->AnchoredPosition();
  anchored[axis] = travel.Max()[axis] - travel.Size()[axis] * position;
  content->SetAnchoredPosition(anchored);
  velocity[axis] = 0;
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  if (!content) return;
  _dragging = true;
  // Taking off the delta gives the point before this event's movement, so that the drag's first
  // step is not lost.
  _pointerStart = ViewRect()->ScreenPointToLocal(event.position - event.delta);
  _contentStart = _lastPosition = content->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  if (!_dragging || !content) return;
  // Measured from the drag's start and not from the last position, which may already hold the
  // rubber's offset: adding to that would apply the rubber again at each event.
  const Vector2 wanted =
      _contentStart + (ViewRect()->ScreenPointToLocal(event.position) - _pointerStart) * DragFactor();
  const Vector2 allowed = movementType == MovementType::Unrestricted ? wanted : ClampTo(Travel(), wanted);
  Vector2 position = content->AnchoredPosition();
  for (const Axis axis : {kHorizontal, kVertical}) {
    if (!Scrolls(axis)) continue;
    position[axis] = allowed[axis];
    if (movementType == MovementType::Elastic)
      position[axis] += Rubber((wanted - allowed)[axis], ViewRect()->Size()[axis]);
  }
  content->SetAnchoredPosition(position);
}

void ScrollRect::OnScroll(const PointerEventData& event) {
  if (!content || (!horizontal && !vertical)) return;
  const Vector2 direction = vertical ? Vector2::Down : Vector2::Right;
  StopMovement();
  // The wheel stops at the ends in every movement type, even Unrestricted. Where both axes scroll,
  // it moves the vertical one.
  content->SetAnchoredPosition(ClampTo(
      Travel(), content->AnchoredPosition() + direction * (event.scrollDelta * scrollSensitivity * kWheelStep)));
}

void ScrollRect::OnDisable() {
  _dragging = false;
  StopMovement();
}

void ScrollRect::LateUpdate() {
  const float seconds = Time::UnscaledDeltaTime();
  if (!_canvas) _canvas = GetComponentInParent<Canvas>();
  if (!content || seconds <= 0 || (_canvas && !_canvas->IsShown())) return StopMovement();
  if (!_dragging) {
    Coast(seconds);
  } else if (inertia) {
    // At 60 frames a second the speed goes a third of the way to the finger's in each frame, so a
    // finger that rests before it lifts flings little. This has to read `_lastPosition` before the
    // exchange below renews it.
    velocity =
        Vector2::Lerp(velocity, (content->AnchoredPosition() - _lastPosition) / seconds, seconds * kVelocityResponse);
  }
  if (std::exchange(_lastPosition, content->AnchoredPosition()) != content->AnchoredPosition()) {
    OnValueChanged.Raise(NormalizedPosition());
  }
}

void ScrollRect::Coast(float seconds) {
  const Rect travel = Travel();
  Vector2 position = content->AnchoredPosition();
  for (const Axis axis : {kHorizontal, kVertical}) {
    if (!Scrolls(axis)) continue;
    float& speed = velocity[axis];
    const float allowed = ClampTo(travel, position)[axis];
    // Past an end the spring has the axis to itself, starting from the speed the content arrived
    // with, until it is within `kRestingDistance`; then it snaps to the end and stops.
    if (movementType == MovementType::Elastic && std::abs(position[axis] - allowed) > kRestingDistance) {
      position[axis] = SmoothDamp(position[axis], allowed, speed, elasticity, Infinity, seconds);
      if (std::abs(position[axis] - allowed) > kRestingDistance) continue;
      position[axis] = allowed;
      speed = 0;
    }
    // The power makes the slowing independent of the frame rate: at 0.135, half a second leaves
    // about 0.37 of the speed.
    speed = inertia && std::abs(speed) > kRestingSpeed ? speed * std::pow(decelerationRate, seconds) : 0;
    position[axis] += speed * seconds;
    if (movementType == MovementType::Clamped && position[axis] != ClampTo(travel, position)[axis]) {
      position[axis] = ClampTo(travel, position)[axis];
      speed = 0;
    }
  }
  if (position != content->AnchoredPosition()) content->SetAnchoredPosition(position);
}

}  // namespace engine
