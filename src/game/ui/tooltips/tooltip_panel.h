#pragma once

#include <utility>

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_events.h"
#include "game/ui/tooltips/tooltip_screen_data.h"

namespace engine {
struct RaycastResult;
class Text;
}  // namespace engine

namespace torvane {

class ScreenBase;

/// A bubble with an arrow: it fills itself, fits its text, and stands above or below its target, within the canvas. Its
/// own object is a point at the canvas's centre. A tap on the bubble closes the tooltip.
class TooltipPanel : public Component, public IPointerClickHandler {
 public:
  void Describe(Archive& archive) override;
  void OnPointerClick(const PointerEventData& event) override;

  void SetScreen(Ref<ScreenBase> screen) { _screenBase = std::move(screen); }
  void RefreshView(const Shared<TooltipScreenData>& data) { RefreshViewInternal(data); }
  /// With `setWidth` it leaves a little room beside a short text.
  void ResizePanelToFitContent(bool setWidth);
  bool IsMousePositionOnTooltipRect() const;
  /// Whether the pointer is on something that is drawn above the tooltip's screen.
  bool IsLastClickOnScreen() const;
  static std::vector<RaycastResult> RaycastLastClickPosition();
  const Ref<Text>& TextComponent() const { return _textComponent; }

 protected:
  void Awake() override;
  virtual void RefreshViewInternal(const Shared<TooltipScreenData>& data);
  virtual void FillContent(const TooltipScreenData& data);
  void CloseScreen();

  Ref<Text> _textComponent;
  Ref<Text> _headerText;
  /// Puts the arrow under the bubble, wherever the target is.
  bool _forciblyOnBottom = false;

 private:
  void Place(const Ref<RectTransform>& target, TooltipSide side);
  /// Narrows and moves the bubble aside, where it would cover `clearOf`.
  void KeepClearOf(const Ref<RectTransform>& clearOf);
  /// Slides the arrow along the bubble's side, off its rounded corners, where the bubble keeps inside the canvas and
  /// its target lies nearer the edge.
  void KeepPointerOnStraightEdge();
  /// The span of the canvas, inside its margins, that a bubble may cover: its two ends, from the canvas's middle.
  std::pair<float, float> Lane() const;
  float ShiftIntoCanvas(float pointerX) const;

  Ref<RectTransform> _pointer;
  Ref<RectTransform> _panel;
  float _leftMargin = 50;
  float _rightMargin = 50;
  float _offset = 20;
  float _maxWidth = 500;
  bool _resizeToFit = true;
  Ref<ScreenBase> _screenBase;
};

}  // namespace torvane
