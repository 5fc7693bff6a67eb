/*
 * Fits canvases and panels to the shape of the window. One shared watch raises an event when the
 * size changes; SquareScreenResizer answers by setting its canvas scaler, bringing the canvases up
 * to date and then telling the panels below it. The small components beside it size a rectangle
 * after the screen, another rectangle or the notch.
 */
#include "game/ui/widgets/layout/square_screen_resizer.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/input/device.h"
#include "engine/render/screen.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"

namespace torvane {
namespace {

/// One watch of the window's size for the whole app, started by the first that asks to be told of a change.
struct SizeWatcher {
  Event<> _onScreenSizeChanged;
  bool _isActive = false;
};

PerApp<SizeWatcher> watcher;

Task<> WatchScreenSize() {
  while (true) {
    const Vector2Int size = Screen::Size();
    // The size is captured by value, so each round waits for a difference from the size at its own
    // start. The loop has no end, hence the single start in OnScreenSizeChanged.
    co_await WaitUntil([size] { return Screen::Size() != size; });
    watcher->_onScreenSizeChanged.RaiseGuarded();
  }
}

Vector2 ScreenPixels() { return Screen::Size().ToVector2(); }

/// Gives its canvas scaler one match mode on square displays, and another on tall ones.
class AdaptiveMatchCanvasScaler : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _canvasScaler, _defaultScreenMatch, _squareScreenMatch);
  }

 private:
  void Start() override {
    // The event tells only of later changes, so the present shape is applied by hand first.
    UpdateCanvasScaler();
    ScreenResizeChecker::OnScreenSizeChanged().Subscribe(this, &AdaptiveMatchCanvasScaler::UpdateCanvasScaler);
  }

  void UpdateCanvasScaler() {
    _canvasScaler->screenMatchMode = SquareScreenResizer::IsSquareSize() ? _squareScreenMatch : _defaultScreenMatch;
  }

  Ref<CanvasScaler> _canvasScaler;
  ScreenMatchMode _defaultScreenMatch = ScreenMatchMode::Shrink;
  ScreenMatchMode _squareScreenMatch = ScreenMatchMode::Expand;
};

/// Widens a rectangle that is stretched over its parent to the width of another.
class ResizeToOtherRectSize : public UiComponent, public virtual ISquareResize {
 public:
  void Describe(Archive& archive) override {
    UiComponent::Describe(archive);
    TORVANE_FIELDS(archive, _resizeWdith, _targetRect);
  }

  void ResizeToSquareLayout(float scaleCoefficient) override { Resize(); }
  void ResizeSquareLayoutToDefault() override { Resize(); }

 private:
  void Awake() override { Resize(); }

  void Resize() {
    if (!_targetRect || !_resizeWdith) return;
    const Ref<RectTransform> rect = GetRectTransform();
    // Without its present offsets, or a second resize would undo the first.
    const float ownWidth = rect->Size().x - rect->SizeDelta().x;
    // For a parent 1000 wide and a target 1200 wide the offset is 100, and the rectangle reaches
    // 100 past its parent on both sides. A narrower target gives 0, which leaves the parent's
    // width.
    const float offset = std::max(_targetRect->Size().x - ownWidth, 0.0f) / 2;
    rect->SetOffsets({-offset, rect->OffsetMin().y}, {offset, rect->OffsetMax().y});
  }

  bool _resizeWdith = false;
  Ref<RectTransform> _targetRect;
};

/// Gives its rectangle the shape of the screen, keeping its width.
class ScreenSize : public UiComponent {
  void Awake() override {
    const Ref<RectTransform> rect = GetRectTransform();
    // A rectangle 500 wide on a screen of 1000 by 2000 becomes 1000 high.
    rect->SetSizeWithCurrentAnchors(kVertical, rect->Size().x * ScreenPixels().y / ScreenPixels().x);
  }
};

/// Makes its rectangle taller by the band behind a notch.
class SafeAreaStretch : public UiComponent {
  void Start() override {
    const Ref<RectTransform> rect = GetRectTransform();
    // The band is added to the present height, so this must run once only; a second run would add
    // it again.
    rect->SetSizeDelta(rect->SizeDelta() + Vector2(0, ScreenPixels().y - Device::SafeArea().YMax()));
  }
};

TORVANE_TYPE(AdaptiveMatchCanvasScaler);
TORVANE_TYPE(ResizeToOtherRectSize);
TORVANE_TYPE(ScreenSize);
TORVANE_TYPE(SafeAreaStretch);

}  // namespace

TORVANE_TYPE(SquareScreenResizer);
TORVANE_TYPE(TabPanelResizer);

Event<>& ScreenResizeChecker::OnScreenSizeChanged() {
  // The flag is set in the same step that reads it, so later calls only return the event and no
  // second watch starts.
  if (!std::exchange(watcher->_isActive, true)) WatchScreenSize().Forget();
  return watcher->_onScreenSizeChanged;
}

Rect CustomSafeArea::GetCustomSafeArea() {
  const Rect custom = (*_getCustomSafeArea)();
  return custom == Rect() ? Device::SafeArea() : custom;
}

// A display of 1536 by 2048 has a ratio of 1.33 and is square; one of 1080 by 1920 has 1.78 and is
// not. Every window wider than it is tall counts as square.
bool SquareScreenResizer::IsSquareSize() { return ScreenPixels().y / ScreenPixels().x < TargetNonSquareAspectRatio; }

void SquareScreenResizer::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _needToResizeTabs, _matchWidthOrHeight);
}

void SquareScreenResizer::Start() {
  Init();
  ScreenResizeChecker::OnScreenSizeChanged().Subscribe(this, &SquareScreenResizer::ResizeScreen);
}

void SquareScreenResizer::Init() {
  // Only once: by a second call the scaler may hold the square values.
  if (!_canvasScaler && (_canvasScaler = GetComponent<CanvasScaler>())) SaveDefaultCanvasScalerParams();
  ResizeScreen();
}

void SquareScreenResizer::SaveDefaultCanvasScalerParams() {
  _defaultReferenceResolution = _canvasScaler->referenceResolution;
  _defaultMatchWidthOrHeight = _canvasScaler->matchWidthOrHeight;
}

// A screen of 1200 by 1600 that matches height gets 1920 / 1600 = 1.2, so its reference resolution
// is 1440 by 1920. With a match of 0 its shorter side decides: 1536 / 1200 = 1.28. The lower limit
// of 1 keeps the square reference resolution from falling below the screen's own pixels.
float SquareScreenResizer::ScaleCoefficient() const {
  const Vector2 screen = ScreenPixels();
  if (screen.y < MaximumUIDimension && _matchWidthOrHeight >= 1) return MaximumUIDimension / screen.y;
  const float least = IsSquareSize() ? MinimumUIDimensionForSquare : MinimumUIDimension;
  return std::max(least / std::min(screen.x, screen.y), 1.0f);
}

void SquareScreenResizer::ResizeScreen() {
  if (!_canvasScaler) return;
  const bool isSquare = IsSquareSize();
  const float coefficient = ScaleCoefficient();
  _canvasScaler->matchWidthOrHeight = isSquare ? static_cast<float>(_matchWidthOrHeight) : _defaultMatchWidthOrHeight;
  _canvasScaler->referenceResolution = isSquare ? ScreenPixels() * coefficient : _defaultReferenceResolution;
  // Panels such as ResizeToOtherRectSize measure rectangles when they are told, so the new scale
  // has to reach the layout before the loop.
  Canvas::ForceUpdateCanvases();

  // Looked up at each resize, so that panels added since the last one are told too.
  for (const Ref<ISquareResize>& panel : GetComponentsInChildren<ISquareResize>()) {
    if (!_needToResizeTabs && panel.Is<TabPanelResizer>()) continue;
    isSquare ? panel->ResizeToSquareLayout(coefficient) : panel->ResizeSquareLayoutToDefault();
  }
}

void TabPanelResizer::ResizeToSquareLayout(float scaleCoefficient) {
  const Ref<RectTransform> rect = RectTransform::Of(*this);
  // Kept from the first square resize only, as by the next one the rectangle may already have the
  // square size.
  if (!_defaultSizeDelta) _defaultSizeDelta = rect->SizeDelta();
  rect->SetSizeDelta({ScreenPixels().x * scaleCoefficient, ScreenPixels().y});
}

void TabPanelResizer::ResizeSquareLayoutToDefault() {
  // Without an earlier square resize there is nothing to restore, and the tab stays as it is.
  if (_defaultSizeDelta) RectTransform::Of(*this)->SetSizeDelta(*_defaultSizeDelta);
}

}  // namespace torvane
