#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/controls/scroll_rect.h"

namespace engine {

/// A scroll view that comes to rest with one child of its content, a page, in its middle.
class HorizontalScrollSnap : public ScrollRect {
 public:
  HorizontalScrollSnap();

  int CurrentPage() const { return _page; }
  int PageCount() const;
  /// Clamped to the pages that there are.
  void GoToPage(int page, bool animated = true);
  void NextPage() { GoToPage(_page + 1); }
  void PreviousPage() { GoToPage(_page - 1); }

  void OnBeginDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  void OnScroll(const PointerEventData& event) override { GoToPage(_page - static_cast<int>(Sign(event.scrollDelta))); }

  /// When another page is chosen, and when the view has come to rest.
  Event<int> OnPageChanged;
  Event<int> OnPageChangeEnded;

 private:
  int _page = 0;
  Tween _glide;
};

}  // namespace engine
