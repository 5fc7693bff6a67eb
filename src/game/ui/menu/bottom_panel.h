#pragma once

#include "engine/base/maths/vector.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace torvane {

class ISoundManager;

/// One tab of the menu. Chosen, it widens, lifts its icon and shows its caption. It is locked while its button is.
class BottomPanelElement : public Component {
 public:
  void Describe(Archive& archive) override;

  void OnClick(Action<> action);
  /// Blending, it takes on that share of the look at once; otherwise it moves to the look over `duration`.
  void Choose(bool flag, bool isBlending, float duration, float progress);
  float GetWidth() const;
  bool IsInteractable() const;

 private:
  void Awake() override;
  /// The caption's opacity leads the rest of the look: it moves in half the time.
  void ShowChosen(float share, float captionAlpha);
  void PressIcon(float depth);

  Ref<Button> _button;
  Ref<Text> _text;
  Ref<RectTransform> _icon;
  float _flexWidthMultipler = 1;
  /// In canvas units: how far the chosen tab's icon rises, and an unchosen one's sinks while it is pressed.
  float _iconLift = 50;
  float _pressDepth = 10;
  /// The share by which the chosen tab's icon grows.
  float _iconGrowth = 0.3f;
  Vector2 _iconStartPos;
  float _chosenShare = 0;
  Tween _tween;
};

/// The menu's tab bar, with a pointer that slides under the chosen tab.
class BottomPanelManager : public Component {
 public:
  void Describe(Archive& archive) override;

  void SetSubmenu(int id) { Pick(id).Forget(); }
  /// Shows a drag that is `progress` of the way from one tab to another.
  void BlendMenu(int id1, int id2, float progress);
  void ResetItem(int id);

  bool IsAvailableScreen(int index) const;
  /// The offset to the nearest available tab on that side, if there is one.
  std::optional<int> CanMoveLeft(int id) const { return FindAvailable(id, -1); }
  std::optional<int> CanMoveRight(int id) const { return FindAvailable(id, 1); }
  int GetMaxLeftScreenIndex() const;
  int GetMaxRightScreenIndex() const;

  int PageId() const { return _prevId; }
  /// From a pick until the pointer has arrived.
  bool AnimationPlaying() const { return _animationPlaying; }

  /// Awaited after a pick, before the pointer moves.
  Action<Task<>(int)> WaitOnPickElement;
  Event<int> OnElementPick;
  Event<int> OnElementPickAnimFinished;

 private:
  void Awake() override;
  void Start() override { SetUpElements().Forget(); }
  Task<> SetUpElements();
  Task<> Pick(int id);
  void MovePointerTo(int id);
  Task<> SnapPointerAfterLayout();
  void MovePointer(int id, float progress);
  void SetPointerX(float x);
  float XOf(int id) const;
  bool IsElement(int id) const { return id >= 0 && id < std::ssize(_elements); }
  std::optional<int> FindAvailable(int from, int direction) const;

  std::vector<Ref<BottomPanelElement>> _elements;
  float _duration = 0.5f;
  Ref<RectTransform> _pointer;
  int _prevId = 0;
  bool _animationPlaying = false;
  Inject<ISoundManager> _soundManager;
};

}  // namespace torvane
