/*
 * Changes how touches act on scroll views, buttons and movable elements. FastScrollRect boosts a
 * flick, ScrollCorrector disables buttons for the length of a drag, and ScalableButtonBack hands
 * its pointer events to a button. SavedPosition polls the developer's switch every frame; while it
 * is on, drags move the element, and the position and scale go to the preferences under keys built
 * from UIElementKey.
 */
#include "game/ui/widgets/layout/touch_widgets.h"

#include <algorithm>

#include "engine/assets/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/json.h"
#include "game/core/vantoric_cheat.h"
#include "game/ui/settings/settings_config.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

TORVANE_TYPE(FastScrollRect);
TORVANE_TYPE(ScrollCorrector);
TORVANE_TYPE(ScalableButtonBack);
TORVANE_TYPE(SavedPosition);

void FastScrollRect::OnBeginDrag(const PointerEventData& event) {
  scrollFactor = 1;
  ScrollRect::OnBeginDrag(event);
}

void FastScrollRect::OnEndDrag(const PointerEventData& event) {
  ScrollRect::OnEndDrag(event);
  // Only the vertical speed decides, but the whole velocity is multiplied: a flick at 3000 goes on
  // at 6000, while one at 1500 is left alone. The base handles the event first, so the boost
  // applies to the velocity that it leaves.
  if (std::abs(velocity.y) > SpeedThreshold) {
    velocity = velocity * ScrollFactorMax;
  } else {
    scrollFactor = 1;
  }
}

void ScrollCorrector::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _scrollRect);
}

void ScrollCorrector::FillButtonsList() { _buttons = _scrollRect->content->GetComponentsInChildren<BetterButton>(); }

void ScrollCorrector::OnBeginDrag(const PointerEventData& event) {
  // Filled again at each drag, so that buttons added to the content since Start are switched too.
  // OnEndDrag then works on this same list.
  FillButtonsList();
  EnableButtons(false);
}

void ScrollCorrector::EnableButtons(bool enabled) {
  for (const Ref<BetterButton>& button : _buttons) {
    if (button) button->SetEnabled(enabled);
  }
}

void ScalableButtonBack::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _button);
}

void ScalableButtonBack::OnPointerDown(const PointerEventData& event) { _button->OnPointerDown(event); }

void ScalableButtonBack::OnPointerUp(const PointerEventData& event) { _button->OnPointerUp(event); }

void ScalableButtonBack::OnPointerClick(const PointerEventData& event) { _button->OnPointerClick(event); }

void SavedPosition::Describe(Archive& archive) {
  UiComponent::Describe(archive);
  TORVANE_FIELDS(archive, UIElementKey);
  TORVANE_OPTIONAL_FIELDS(archive, _dragTracked, _dragStarteded);
}

bool SavedPosition::IsRectTransformInsideSreen(const RectTransform& rectTransform) {
  const Rect screen(Vector2::Zero, Screen::Size().ToVector2());
  // World corners are compared with pixels directly, which fits a canvas whose world units are
  // screen pixels. One corner outside is enough to fail.
  return std::ranges::all_of(rectTransform.WorldCorners(),
                             [&](Vector3 corner) { return screen.Contains({corner.x, corner.y}); });
}

void SavedPosition::Start() { _settings->OnChangeSideEvent.Subscribe(this, &SavedPosition::ClearPositionAndScale); }

void SavedPosition::Update() {
  const bool isEditing = VantoricCheat::Get()->DragUIItems();
  // The switch has the last word: with it off, tracking begun through StartTrackDrag ends at the
  // next Update.
  if (isEditing != _isTrackDrag) SetTracking(isEditing);
  // The setting is a percentage, so 120 gives a scale of 1.2. The comparison below keeps the
  // preferences from being written every frame.
  const float scale = VantoricCheat::Get()->UIScale() / 100;
  if (isEditing && scale != GetTransform()->LocalScale().x) SetScale(scale);
}

void SavedPosition::SetTracking(bool isTracking) {
  _isTrackDrag = isTracking;
  if (_dragTracked) _dragTracked->SetActive(isTracking);
}

void SavedPosition::OnBeginDrag(const PointerEventData& event) {
  if (!_isTrackDrag) return;
  if (_dragStarteded) _dragStarteded->SetActive(true);
  _lastMousePosition = event.position;
}

void SavedPosition::OnDrag(const PointerEventData& event) {
  if (!_isTrackDrag) return;
  const Ref<RectTransform> rect = GetRectTransform();
  const Vector3 before = rect->Position();
  // The exchange gives the step since the last event: from (100, 200) to (110, 195) the element
  // moves by (10, -5).
  const Vector2 moved = event.position - std::exchange(_lastMousePosition, event.position);
  rect->SetPosition(before + Vector3(moved.x, moved.y, 0));
  // A step that takes a corner off the screen is undone whole. The pointer's position has been
  // stored all the same, so the next step counts from there.
  if (!IsRectTransformInsideSreen(*rect)) rect->SetPosition(before);
}

void SavedPosition::OnEndDrag(const PointerEventData& event) {
  if (!_isTrackDrag) return;
  Preferences::SetString(PositionKey(), ToJson(GetTransform()->Position()));
  if (_dragStarteded) _dragStarteded->SetActive(false);
}

void SavedPosition::UpdatePosition() {
  const std::string stored = Preferences::GetString(PositionKey());
  if (!stored.empty()) GetTransform()->SetPosition(FromJson<Vector3>(stored));
}

void SavedPosition::UpdateScale() {
  // Zero stands for nothing stored, and is what ClearPositionAndScale writes.
  if (const float stored = Preferences::GetFloat(ScaleKey()); stored != 0) SetScale(stored);
}

void SavedPosition::SetScale(float scale) {
  Preferences::SetFloat(ScaleKey(), scale);
  GetTransform()->SetLocalScale(Vector3::One * scale);
}

// Clears the stored values only; the element keeps its present place and scale on the screen.
void SavedPosition::ClearPositionAndScale() {
  Preferences::SetString(PositionKey(), "");
  Preferences::SetFloat(ScaleKey(), 0);
}

}  // namespace torvane
