/*
 * Moves a strip of pages sideways, where page n is in view at x = -n times the page width. A pick
 * heard from the bottom panel starts a slide in Move. A drag shifts the strip directly and blends
 * the two tabs; its end hands the target to SetSubmenu, whose pick event leads back to Move. That
 * round trip happens even when the target is the current tab, which is how a short drag springs
 * back.
 */
#include "game/ui/menu/content_mover.h"

#include <algorithm>

#include "engine/base/maths/scalar.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "game/ui/menu/bottom_panel.h"

namespace torvane {

TORVANE_TYPE(ContentMover);

void ContentMover::Describe(Archive& archive) {
  UiComponent::Describe(archive);
  TORVANE_FIELDS(archive, _bottomPanelManager, _ignoreSwipeTabs, OffsetDivider, _duration, _dragSensivity);
}

void ContentMover::Move(int id) {
  _seq.Kill();
  _currentId = id;
  // The goal is worked out at each step, since the window may change its size on the way.
  _seq = Tweens::Value(this, 0.0f, 1.0f, _duration,
                       [this, id, start = X()](float t) { SetX(Lerp(start, GetXPosForScreenIndex(id), t)); })
             .SetUnscaled()
             .OnComplete({this, [this, id] { EventMoveOnTab.Raise(id); }});
}

// With pages 1000 wide, x = -1600 gives 1.6 and so page 2.
int ContentMover::GetScreenIndexFromPointerPosition() const { return X() > 0 ? -1 : RoundToInt(-X() / PageWidth()); }

void ContentMover::OnBeginDrag(const PointerEventData& /*event*/) {
  if (!IsSwipeIgnored()) _totalDrag = 0;
}

void ContentMover::OnDrag(const PointerEventData& event) {
  if (IsSwipeIgnored()) return;
  const float delta = CanvasDelta(event);
  const bool isOverPage = _bottomPanelManager->IsAvailableScreen(GetScreenIndexFromPointerPosition());
  const std::optional<int> target = isOverPage ? Neighbour(delta) : std::nullopt;
  // With no page to turn to, the strip is held at the outermost available page on that side and
  // the drag adds nothing to the total.
  if (!target) {
    SetX(GetXPosForScreenIndex(delta > 0 ? _bottomPanelManager->GetMaxLeftScreenIndex()
                                         : _bottomPanelManager->GetMaxRightScreenIndex()));
    return;
  }

  _totalDrag += delta;
  _intendedId = *target;
  _bottomPanelManager->BlendMenu(_currentId, *target, Clamp01(std::abs(_totalDrag) / PageWidth()));
  SetX(X() + delta);
}

void ContentMover::OnEndDrag(const PointerEventData& event) {
  if (IsSwipeIgnored()) return;
  const float delta = CanvasDelta(event);
  // The last step must not run against the whole drag, so pulling back at the end does not count
  // as a flick.
  const bool isFlick = std::abs(delta) > _dragSensivity && _totalDrag * delta >= 0;
  const bool isFar = std::abs(_totalDrag) > PageWidth() / OffsetDivider;
  const std::optional<int> turn = isFar ? Neighbour(_totalDrag) : isFlick ? Neighbour(delta) : std::nullopt;

  const int target = turn.value_or(_currentId);
  // The drag left this tab partly chosen, and SetSubmenu resets the tab picked before, not this
  // one.
  if (_intendedId != target) _bottomPanelManager->ResetItem(_intendedId);
  _bottomPanelManager->SetSubmenu(target);
}

void ContentMover::Awake() {
  _panelsCount = GetTransform()->ChildCount();
  for (int page = 0; page < _panelsCount; ++page) {
    const auto left = static_cast<float>(page);
    // Page 2 spans anchors 2 to 3, two strip widths along, so pages follow a change of size by
    // themselves.
    RectTransform::Of(*GetTransform()->GetChild(page))->SetAnchors({left, 0}, {left + 1, 1});
  }
  _currentId = _bottomPanelManager->PageId();
  _bottomPanelManager->OnElementPick.Subscribe(this, &ContentMover::Move);
  GetRectTransform()->SizeChanged.Subscribe(this, &ContentMover::MoveToCurrentTabWithUpdateResolution);
  MoveToCurrentTabWithUpdateResolution();
}

void ContentMover::MoveToCurrentTabWithUpdateResolution() { SetX(GetXPosForScreenIndex(_currentId)); }

bool ContentMover::IsSwipeIgnored() const { return Contains(_ignoreSwipeTabs, _currentId); }

std::optional<int> ContentMover::Neighbour(float direction) const {
  const std::optional<int> offset =
      direction > 0 ? _bottomPanelManager->CanMoveLeft(_currentId) : _bottomPanelManager->CanMoveRight(_currentId);
  return offset ? std::optional(_currentId + *offset) : std::nullopt;
}

float ContentMover::CanvasDelta(const PointerEventData& event) const {
  // A step of 30 pixels at scale 1.5 is 20 canvas units, the unit of X and PageWidth.
  return event.delta.x / GetComponentInParent<Canvas>()->ScaleFactor();
}

void ContentMover::SetX(float x) {
  const Ref<RectTransform> strip = GetRectTransform();
  strip->SetAnchoredPosition({x, strip->AnchoredPosition().y});
}

}  // namespace torvane
