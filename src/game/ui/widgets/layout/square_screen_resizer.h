#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class CanvasScaler;
}

namespace torvane {

/// Tells of changes in the window's size.
namespace ScreenResizeChecker {
/// The watching begins with the first call.
Event<>& OnScreenSizeChanged();
}  // namespace ScreenResizeChecker

/// The part of the screen that no notch hides.
namespace CustomSafeArea {
/// Set, it answers in the device's place, unless its rectangle is all zeros.
inline PerApp<Action<Rect()>> _getCustomSafeArea;
Rect GetCustomSafeArea();
}  // namespace CustomSafeArea

/// A panel with another layout for displays that are nearer to a square than a phone's.
class ISquareResize {
 public:
  virtual ~ISquareResize() = default;
  /// The coefficient is canvas units to a screen pixel.
  virtual void ResizeToSquareLayout(float scaleCoefficient) = 0;
  virtual void ResizeSquareLayoutToDefault() = 0;
};

/// Rescales the canvas on its object for square displays, and tells the `ISquareResize` panels under it.
class SquareScreenResizer : public Component {
 public:
  static constexpr float MinimumUIDimension = 1080;
  static constexpr float MinimumUIDimensionForSquare = 1536;
  static constexpr float MaximumUIDimension = 1920;
  /// Height to width. Anything below is square.
  static constexpr float TargetNonSquareAspectRatio = 1.7582417f;

  static bool IsSquareSize();

  void Describe(Archive& archive) override;
  void Init();
  void SaveDefaultCanvasScalerParams();
  void ResizeScreen();

 private:
  void Start() override;
  float ScaleCoefficient() const;

  Ref<CanvasScaler> _canvasScaler;
  bool _needToResizeTabs = false;
  int _matchWidthOrHeight = 1;
  Vector2 _defaultReferenceResolution;
  float _defaultMatchWidthOrHeight = 0;
};

/// A tab that takes the whole width of a square display.
class TabPanelResizer : public Component, public virtual ISquareResize {
 public:
  void ResizeToSquareLayout(float scaleCoefficient) override;
  void ResizeSquareLayoutToDefault() override;

 private:
  std::optional<Vector2> _defaultSizeDelta;
};

}  // namespace torvane
