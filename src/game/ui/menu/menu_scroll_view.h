#pragma once

#include "game/ui/widgets/layout/touch_widgets.h"

namespace torvane {

class ContentMover;

/// Takes the drags that a list inside it has no use for.
class IRedirectDrag {
 public:
  virtual ~IRedirectDrag() = default;

  virtual void OnRedirectBeginDrag(const PointerEventData& event) = 0;
  virtual void OnRedirectDrag(const PointerEventData& event) = 0;
  virtual void OnRedirectEndDrag(const PointerEventData& event) = 0;
};

/// A page's list, which leaves sideways drags to the strip of pages.
class MenuScrollView : public FastScrollRect, public virtual IRedirectDrag {
 public:
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  void OnRedirectBeginDrag(const PointerEventData& event) override { FastScrollRect::OnBeginDrag(event); }
  void OnRedirectDrag(const PointerEventData& event) override { FastScrollRect::OnDrag(event); }
  void OnRedirectEndDrag(const PointerEventData& event) override { FastScrollRect::OnEndDrag(event); }

  /// Drags leave `vertical` as it is.
  bool KeepScroll = false;

 private:
  Ref<ContentMover> Pages() const;
};

}  // namespace torvane
