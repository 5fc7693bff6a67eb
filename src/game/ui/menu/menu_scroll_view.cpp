/*
 * Sends a page's drags to its own list and, when they start more sideways than upright, also to
 * the ContentMover above it.
 */
#include "game/ui/menu/menu_scroll_view.h"

#include "game/ui/menu/content_mover.h"

namespace torvane {

TORVANE_TYPE(MenuScrollView);

void MenuScrollView::OnBeginDrag(const PointerEventData& event) {
  FastScrollRect::OnBeginDrag(event);
  if (std::abs(event.delta.x) < std::abs(event.delta.y)) return;
  // Switching `vertical` off also marks the drag as the pages' own: OnDrag and OnEndDrag forward
  // only while it is off.
  if (!KeepScroll) vertical = false;
  Pages()->OnBeginDrag(event);
}

void MenuScrollView::OnDrag(const PointerEventData& event) {
  FastScrollRect::OnDrag(event);
  if (!vertical) Pages()->OnDrag(event);
}

void MenuScrollView::OnEndDrag(const PointerEventData& event) {
  FastScrollRect::OnEndDrag(event);
  if (!vertical) Pages()->OnEndDrag(event);
  if (!KeepScroll) vertical = true;
}

Ref<ContentMover> MenuScrollView::Pages() const { return GetComponentInParent<ContentMover>(); }

}  // namespace torvane
