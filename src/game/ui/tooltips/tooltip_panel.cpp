/*
 * Fills a bubble with text and places it and its arrow next to a target. RefreshViewInternal runs
 * the steps in a fixed order, because each relies on the sizes and positions left by the one
 * before: text, canvas update, width, placement, clearance and finally the arrow. Positions are in
 * the panel's local space, and the limits assume that its origin is the middle of the canvas.
 * Subclasses replace FillContent to show something else, or wrap RefreshViewInternal to add work
 * around the placement.
 */
#include "game/ui/tooltips/tooltip_panel.h"

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {
namespace {

/// How far the arrow reaches into the bubble, so that no seam shows.
constexpr float kPointerOverlap = 2;
/// Between a bubble and what it keeps clear of, in canvas pixels.
constexpr float kClearGap = 16;

// A missing or blank text counts as zero, so an unused header cannot widen the bubble.
float TextWidth(const Ref<Text>& text) { return text && !IsBlank(text->GetText()) ? text->PreferredWidth() : 0; }

}  // namespace

TORVANE_TYPE(TooltipPanel);

void TooltipPanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _pointer, _panel, _leftMargin, _rightMargin, _offset, _maxWidth, _resizeToFit, _textComponent,
                 _forciblyOnBottom);
  TORVANE_OPTIONAL_FIELDS(archive, _headerText);
}

void TooltipPanel::Awake() {
  if (_headerText) _headerText->SetText("");
}

void TooltipPanel::OnPointerClick(const PointerEventData& event) { CloseScreen(); }

void TooltipPanel::CloseScreen() {
  if (_screenBase) _screenBase->SetActivation(false);
}

bool TooltipPanel::IsMousePositionOnTooltipRect() const { return _panel->ContainsScreenPoint(Input::MousePosition()); }

std::vector<RaycastResult> TooltipPanel::RaycastLastClickPosition() {
  return EventSystem::RaycastAll(Input::MousePosition());
}

// True if something under the pointer has a higher sorting order than this screen; a hit of equal
// order does not count.
bool TooltipPanel::IsLastClickOnScreen() const {
  return std::ranges::any_of(RaycastLastClickPosition(),
                             [this](const RaycastResult& hit) { return hit.sortingOrder > _screenBase->GetOrder(); });
}

void TooltipPanel::FillContent(const TooltipScreenData& data) {
  const bool hasDescription = !data.TranslatedDescription.empty();
  // A lone text goes into the main component, and the header moves to its own only when there is a
  // description. A prefab without a header component then shows just the description.
  _textComponent->SetText(hasDescription ? data.TranslatedDescription : data.TranslatedHeader);
  if (!_headerText) return;
  _headerText->SetText(hasDescription ? data.TranslatedHeader : "");
  _headerText->GetSceneObject()->SetActive(!IsBlank(_headerText->GetText()));
}

void TooltipPanel::ResizePanelToFitContent(bool setWidth) {
  const Ref<VerticalLayoutGroup> layout = _panel->GetComponent<VerticalLayoutGroup>();
  if (layout && _resizeToFit) {
    // The wider text decides. Widths of 180 and 120 with 40 of padding and an offset of 20 ask for
    // 180 + 40 + 20 = 240, which a maximum of 200 cuts to 200.
    const float content =
        std::max(TextWidth(_textComponent), TextWidth(_headerText)) + layout->Padding().Total(kHorizontal);
    _panel->SetSizeWithCurrentAnchors(kHorizontal, std::min(content + (setWidth ? _offset : 0), _maxWidth));
  }
  // A new width can wrap the text differently and so change the height, which Place reads straight
  // afterwards.
  _panel->ForceRebuildLayout();
}

void TooltipPanel::RefreshViewInternal(const Shared<TooltipScreenData>& data) {
  FillContent(*data);
  // Pending layout work is finished here, so that the measuring below sees the new content.
  Canvas::ForceUpdateCanvases();
  ResizePanelToFitContent(true);
  Place(data->TargetTransform, data->Side);
  KeepClearOf(data->ClearOf);
  KeepPointerOnStraightEdge();
}

void TooltipPanel::Place(const Ref<RectTransform>& target, TooltipSide side) {
  Vector2 point = Vector2::Zero;
  float reach = 0;
  if (target) {
    const Ref<RectTransform> origin = RectTransform::Of(*this);
    const Rect box = target->ScreenRect();
    point = origin->ScreenPointToLocal(box.Center());
    // Half the target's height in local units, from its centre to its top edge.
    reach = origin->ScreenPointToLocal(box.Max()).y - point.y;
  }
  const float pointerHeight = _pointer->Size().y;
  const float halfCanvas = GetComponentInParent<Canvas>(true)->GetRectTransform()->Size().y / 2;
  const float bubbleReach = reach + pointerHeight + _panel->Size().y;
  // On a canvas 1000 high, take a target at -300 with a reach of 50, an arrow of 20 and a bubble
  // of 200. The bubble needs 270, so underneath it would end at -570, past the limit of -484;
  // above it ends at -30, which fits.
  const bool roomUnder = point.y - bubbleReach >= kClearGap - halfCanvas;
  const bool roomAbove = point.y + bubbleReach <= halfCanvas - kClearGap;
  // The forced flag beats the requested side. Under and Above each give way when their side has no
  // room; otherwise a target below the middle gets its bubble above it, and any other gets it
  // underneath.
  const bool isAbove = _forciblyOnBottom || (side == TooltipSide::Under   ? !roomUnder
                                             : side == TooltipSide::Above ? roomAbove
                                                                          : point.y < 0);
  const float away = isAbove ? 1 : -1;

  _pointer->SetLocalScale({1, -away, 1});
  // The overlap pushes the arrow toward the bubble: with a reach of 50 and an arrow 20 high it is
  // put at 50 + 10 + 2 = 62 from the target's centre, while the bubble begins at 70.
  _pointer->SetAnchoredPosition(point + Vector2(0, away * (reach + pointerHeight / 2 + kPointerOverlap)));
  // The pivot sits on the edge that faces the target, so a later change of height moves only the
  // far edge.
  _panel->SetPivot({_panel->Pivot().x, isAbove ? 0.0f : 1.0f});
  _panel->SetAnchoredPosition(point + Vector2(ShiftIntoCanvas(point.x), away * (reach + pointerHeight)));
}

void TooltipPanel::KeepClearOf(const Ref<RectTransform>& clearOf) {
  if (!clearOf || !clearOf->GetSceneObject()->ActiveInHierarchy()) return;
  const Ref<RectTransform> origin = RectTransform::Of(*this);
  const Rect screen = clearOf->ScreenRect();
  const Vector2 a = origin->ScreenPointToLocal(screen.Min()), b = origin->ScreenPointToLocal(screen.Max());
  // The corners are sorted again after the conversion, since the overlap test needs a rect with
  // positive size.
  const Rect clear = Rect::MinMax(Vector2::Min(a, b), Vector2::Max(a, b));
  const auto bubble = [&] {
    const Vector2 size = _panel->Size(), corner = _panel->AnchoredPosition() - _panel->Pivot() * size;
    return Rect(corner, size);
  };
  if (!bubble().Overlaps(clear)) return;
  // The arrow stays where it is: the bubble keeps to its side of what it must leave in view.
  const float pointerX = _pointer->AnchoredPosition().x;
  // With the arrow inside the area itself, a bubble moved to either side would lose its arrow, so
  // it stays.
  if (pointerX > clear.x && pointerX < clear.XMax()) return;
  const auto [least, most] = Lane();
  const bool onLeft = pointerX <= clear.x;
  // The bubble gets the lane on the arrow's side. With the arrow at 40, the area starting at 100
  // and the canvas limit at -300, the lane runs from -300 to 84, and a bubble 450 wide shrinks to
  // 384.
  const float laneMin = onLeft ? least : clear.XMax() + kClearGap;
  const float laneMax = onLeft ? clear.x - kClearGap : most;
  const float width = std::min(_panel->Size().x, laneMax - laneMin);
  // Without any room in the lane the bubble stays as it was. Past this point the width is no more
  // than the lane, which keeps the bounds of the clamp below in order.
  if (width <= 0) return;
  _panel->SetSizeWithCurrentAnchors(kHorizontal, width);
  _panel->ForceRebuildLayout();
  const float left = std::clamp(pointerX - width / 2, laneMin, laneMax - width);
  _panel->SetAnchoredPosition({left + _panel->Pivot().x * width, _panel->AnchoredPosition().y});
}

void TooltipPanel::KeepPointerOnStraightEdge() {
  const Vector2 size = _panel->Size();
  const float left = _panel->AnchoredPosition().x - _panel->Pivot().x * size.x;
  const Image* bubble = _panel->GetComponent<Image>().Get();
  // The rounding cannot exceed half the shorter side, and a bubble without a shape counts as
  // having square corners.
  const float radius = bubble && bubble->shape ? std::min(bubble->shape->radius, std::min(size.x, size.y) / 2) : 0;
  // The whole arrow has to stay between the rounded corners. For a bubble from -100 to 100 with a
  // radius of 20 and an arrow 30 wide, its centre is held between -65 and 65.
  const float least = left + radius + _pointer->Size().x / 2, most = left + size.x - radius - _pointer->Size().x / 2;
  const Vector2 at = _pointer->AnchoredPosition();
  // A bubble too narrow for it has the arrow in its middle.
  const float x = least <= most ? std::clamp(at.x, least, most) : left + size.x / 2;
  _pointer->SetAnchoredPosition({x, at.y});
}

// The horizontal limits for the bubble: a canvas 1000 wide with margins of 30 gives -470 and 470.
std::pair<float, float> TooltipPanel::Lane() const {
  const float halfCanvas = GetComponentInParent<Canvas>(true)->GetRectTransform()->Size().x / 2;
  return {_leftMargin - halfCanvas, halfCanvas - _rightMargin};
}

float TooltipPanel::ShiftIntoCanvas(float pointerX) const {
  const auto [least, most] = Lane();
  const float left = pointerX - _panel->Pivot().x * _panel->Size().x;
  // The left limit is tested first, so a bubble too wide for the lane lines up with it. With
  // limits of -470 and 470, a centred bubble 300 wide at 400 would end at 550 and is shifted by
  // -80.
  if (least > left) return least - left;
  return std::min(most - (left + _panel->Size().x), 0.0f);
}

}  // namespace torvane
