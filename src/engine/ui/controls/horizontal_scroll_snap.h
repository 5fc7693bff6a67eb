#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/controls/scroll_rect.h"

namespace engine {

/// A scroll view that comes to rest with one child of its content, a page, in its middle.
class HorizontalScrollSnap : public ScrollRect {
 public:
  HorizontalScrollSnap();

  int CurrentPage() const { return _page; }
  /// Clamped to the pages that there are.
  void GoToPage(int page, bool animated = true);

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
