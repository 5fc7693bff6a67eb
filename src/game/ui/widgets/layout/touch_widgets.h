#pragma once

#include "engine/ui/controls/scroll_rect.h"
#include "game/prelude.h"

namespace engine {
class Button;
}

namespace torvane {

class BetterButton;
class SettingsConfig;

/// A scroll view that a quick vertical flick sends further.
class FastScrollRect : public ScrollRect {
 public:
  static constexpr float ScrollFactorMax = 2;
  static constexpr float SpeedThreshold = 2000;

  void OnBeginDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  /// How far the content moves for each unit that the finger does, until the next drag begins.
  float scrollFactor = 1;

 private:
  float DragFactor() const override { return scrollFactor; }
};

/// Switches off the buttons in the scroll view on its object while that is dragged.
class ScrollCorrector : public Component, public IBeginDragHandler, public IEndDragHandler {
 public:
  void Describe(Archive& archive) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override { EnableButtons(true); }
  void FillButtonsList();

 protected:
  void Start() override { FillButtonsList(); }

 private:
  void EnableButtons(bool enabled);

  Ref<ScrollRect> _scrollRect;
  std::vector<Ref<BetterButton>> _buttons;
};

/// A larger area that behaves as a button does.
class ScalableButtonBack : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler {
 public:
  void Describe(Archive& archive) override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;

 private:
  Ref<Button> _button;
};

/// Lets a developer drag and scale an element while the layout switch is on, and keeps the result in the preferences
/// until the control side changes.
class SavedPosition : public UiComponent, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  static bool IsRectTransformInsideSreen(const RectTransform& rectTransform);

  void Describe(Archive& archive) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  /// These two apply what is stored, if anything is.
  void UpdatePosition();
  void UpdateScale();
  void SetScale(float scale);
  void ClearPositionAndScale();
  void StartTrackDrag() { SetTracking(true); }
  void EndTrackDrag() { SetTracking(false); }

  std::string UIElementKey;

 private:
  void Start() override;
  void Update() override;
  void SetTracking(bool isTracking);
  std::string PositionKey() const { return "savedPosition_" + UIElementKey; }
  std::string ScaleKey() const { return "savedScale_" + UIElementKey; }

  Ref<SceneObject> _dragTracked;
  Ref<SceneObject> _dragStarteded;
  Inject<SettingsConfig> _settings;
  bool _isTrackDrag = false;
  Vector2 _lastMousePosition;
};

}  // namespace torvane
