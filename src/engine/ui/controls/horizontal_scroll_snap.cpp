/*
 * Turns a drag or a scroll step into a page number, then glides the content until that page's
 * centre meets the view's. Both ways end in GoToPage, and _page already names the chosen page
 * while the glide runs.
 */
#include "engine/ui/controls/horizontal_scroll_snap.h"

#include "engine/ui/layout/layout_group.h"
#include "engine/ui/ui_tweens.h"

namespace engine {
namespace {

constexpr float kGlideSeconds = 0.25f;
/// A drag over this share of the view turns the page.
constexpr float kTurnShare = 0.12f;

}  // namespace

TORVANE_TYPE(HorizontalScrollSnap);

HorizontalScrollSnap::HorizontalScrollSnap() {
  vertical = inertia = false;
  movementType = MovementType::Unrestricted;
}

void HorizontalScrollSnap::GoToPage(int page, bool animated) {
  _glide.Kill();
  // The pages' positions are read below, so the layout must be current.
  content->ForceRebuildLayout();
  const std::vector<RectTransform*> pages = LayoutGroup::ChildrenOf(*content);
  if (pages.empty()) return;
  page = Clamp(page, 0, static_cast<int>(pages.size()) - 1);
  const float centre = content->LocalPosition().x + pages[page]->LocalPosition().x + pages[page]->GetRect().Center().x;
  const Vector2 rest = content->AnchoredPosition() + Vector2::Right * (ViewRect()->GetRect().Center().x - centre);
  _glide =
      UiTweens::AnchoredMove(content, rest, kGlideSeconds).SetUnscaled().OnComplete({this, [this] {
                                                                                       OnPageChangeEnded.Raise(_page);
                                                                                     }});
  // _page is stored before the event, so listeners see the new page. Choosing the same page raises
  // nothing here but still glides back.
  if (std::exchange(_page, page) != page) OnPageChanged.Raise(page);
  if (!animated) _glide.Complete();
}

void HorizontalScrollSnap::OnBeginDrag(const PointerEventData& event) {
  _glide.Kill();
  ScrollRect::OnBeginDrag(event);
}

void HorizontalScrollSnap::OnEndDrag(const PointerEventData& event) {
  ScrollRect::OnEndDrag(event);
  const float moved = event.position.x - event.pressPosition.x;
  const bool turns = std::abs(moved) > kTurnShare * ViewRect()->ScreenRect().width;
  // Dragging left shows the next page: on a view 1000 pixels wide, a move of -150 passes the 120
  // needed and turns page 2 into 3.
  GoToPage(turns ? _page - static_cast<int>(Sign(moved)) : _page);
}

}  // namespace engine
