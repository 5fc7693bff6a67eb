#pragma once

#include "engine/ui/rect_transform.h"

namespace engine {

class Camera;

enum class ScreenMatchMode {
  /// Blends between fitting the width and fitting the height.
  MatchWidthOrHeight,
  /// The canvas is never smaller than the reference.
  Expand,
  /// The canvas is never larger than the reference.
  Shrink,
};
TORVANE_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);

/// Sets how many screen pixels a unit of a root canvas is. A canvas without one is scaled as by these defaults.
class CanvasScaler : public Component {
 public:
  static constexpr Vector2 kDefaultResolution{1080, 1920};

  void Describe(Archive& archive) override;
  float ScaleFor(Vector2 screenSize) const;
  /// The scale of a root canvas without a scaler of its own, as the defaults give it.
  static float DefaultScaleFor(Vector2 screenSize);

  Vector2 referenceResolution = kDefaultResolution;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;
};

/// Shows the UI objects under it. A root canvas covers the screen, over all cameras. A disabled canvas is not laid out,
/// drawn or touched, but its objects keep running.
class Canvas : public UiComponent {
 public:
  /// The enabled root canvases, oldest first.
  static std::vector<Ref<Canvas>> Roots();
  /// Brings the size and the layout of everything that is shown up to date.
  static void ForceUpdateCanvases();

  void Describe(Archive& archive) override;

  bool IsRootCanvas() const { return !_parentCanvas; }
  Ref<Canvas> RootCanvas();
  /// Screen pixels to a canvas unit.
  float ScaleFactor();
  /// It and every canvas around it are active and enabled.
  bool IsShown() const;

  /// Higher is drawn later. A nested canvas is drawn in its place in the tree unless it overrides the sorting.
  int sortingOrder = 0;
  bool overrideSorting = false;
  /// Whether what it shows can be touched.
  bool receivesTouches = true;
  /// Kept for code that places UI over the world. Drawing does not use it.
  Ref<Camera> worldCamera;

  /// Raised when it is enabled.
  Event<> Shown;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnTransformParentChanged() override { FindPlace(); }

 private:
  /// What a canvas was like before it was made to cover the screen.
  struct OwnPose {
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Vector3 scale;
  };

  void FindPlace();
  void CoverScreen();

  Ref<Canvas> _parentCanvas;
  Ref<CanvasScaler> _scaler;
  std::optional<OwnPose> _ownPose;
};

/// Fades everything under it, or makes it deaf to touches.
class CanvasGroup : public UiComponent {
 public:
  void Describe(Archive& archive) override;

  float alpha = 1;
  /// Off, its controls take touches but do nothing.
  bool interactable = true;
  /// Off, touches pass through.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

/// Cuts what is under it to its rectangle, for drawing and for touches.
class RectMask : public UiComponent {};

/// While this is disabled, the canvas on its object takes no touches.
class GraphicRaycaster : public Component {
 protected:
  void OnEnable() override { Apply(true); }
  void OnDisable() override { Apply(false); }

 private:
  void Apply(bool receivesTouches);
};

}  // namespace engine
