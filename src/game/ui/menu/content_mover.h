#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/events/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "game/prelude.h"

namespace torvane {

class BottomPanelManager;

/// The strip of the menu's pages, which are its children, each as wide as itself. It slides to the tab that is picked,
/// and picks the tab that is swiped to.
class ContentMover : public UiComponent, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void Describe(Archive& archive) override;

  void Move(int id);
  float GetXPosForScreenIndex(int index) const { return -PageWidth() * static_cast<float>(index); }
  /// -1 when the strip is pulled past its first page.
  int GetScreenIndexFromPointerPosition() const;

  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  /// A drag longer than this share of a page turns it.
  float OffsetDivider = 6;
  /// Raised when a slide has ended.
  Event<int> EventMoveOnTab;

 private:
  void Awake() override;
  void MoveToCurrentTabWithUpdateResolution();
  bool IsSwipeIgnored() const;
  /// The page that a drag of that direction leads to.
  std::optional<int> Neighbour(float direction) const;
  float CanvasDelta(const PointerEventData& event) const;
  float PageWidth() const { return GetRectTransform()->Size().x; }
  float X() const { return GetRectTransform()->AnchoredPosition().x; }
  void SetX(float x);

  Ref<BottomPanelManager> _bottomPanelManager;
  std::vector<int> _ignoreSwipeTabs;
  float _duration = 0.4f;
  /// A last step longer than this is a flick.
  float _dragSensivity = 10;
  Tween _seq;
  int _currentId = 0;
  int _intendedId = 0;
  /// Its children are the pages.
  int _panelsCount = 0;
  float _totalDrag = 0;
};

}  // namespace torvane
