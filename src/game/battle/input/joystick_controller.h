#pragma once

#include "engine/input/input.h"
#include "engine/ui/events/pointer_events.h"
#include "game/ui/screens/double_tap.h"
#include "game/ui/screens/screen_base.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace torvane {

class InputManager;
class JoystickUsingPlane;
class JoystickVisual;
class SwipeVisual;

/// The floating joystick. It appears where a finger comes down and writes that finger's direction into the
/// `InputManager`; while no finger holds it, the keyboard steers.
class JoystickController : public ScreenBase {
 public:
  /// The dead zone, as a part of the stick's radius.
  static constexpr float THRESHOLD = 0.1f;

  /// In seconds and screen pixels.
  struct Settings {
    void Describe(Archive& archive);

    float timeForSwipe = 0.3f;
    float swipeActionRange = 20;
    float timeForLongTap = 0.2f;
    float tapRange = 50;
    float timeForDoubleTap = kDoubleTapSeconds;
  };

  void Describe(Archive& archive) override;
  void SetActivation(bool flag) override;
  void SetScreenManager(Ref<ScreenManager> screenManager, Action<const std::string&> onOpen,
                        Action<const std::string&> onClose) override;

  /// Without a pointer, it lets go whichever finger holds the stick.
  void OnPointerUp(const std::optional<PointerEventData>& eventData = {});
  int TapCount() const { return Input::TouchCount(); }
  bool UseDrag() const { return _lastDragEventData.phase == TouchPhase::Moved; }

  /// Where the stick shows while no finger holds it, in screen pixels, wherever a finger has taken it now.
  std::optional<Rect> RestingScreenRect() const;

  void CheckForSwipe();
  void DebugSwipe() const;
  void ClearTempValues();

  /// Where the panel rests.
  Vector2 DefaultJoystickPlace;
  Event<Vector2> TapAction;
  Event<Vector2> LongTapAction;
  Event<Vector2> DoubleAction;
  Event<Vector2> InputAction;
  Event<Vector2> SwipeAction;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ScreenOpened() override;
  void ScreenClosed() override;

 private:
  void Update() override;
  void TrackTouch();
  void TakeBackHeldFinger();
  void UpdateHeldStick();
  void UpdateFreeStick();
  void UpdateMovementFromKeyboard();
  void WriteInput(Vector2 direction);

  bool CanStartAt(Vector2 position) const;
  float DistanceFromStart() const { return Vector2::Distance(_lastDragEventData.position, _startEventPos); }
  void StartTouch(Vector2 position);
  void PlayTap(Vector2 position);
  void StopTouch();
  void MoveStick();
  void ReleaseStick();
  void JoystickAsDefault();

  void EnableInput();
  void DisableInput();
  void OnPointerDown(const PointerEventData& eventData);
  void OnPointerCrossed(const PointerEventData& eventData, bool entered);
  void OnScreenOpen(const std::string& name);

  Inject<InputManager> _inputManager;
  Ref<JoystickUsingPlane> _joystickUsingPlane;
  Ref<JoystickVisual> _joystickVisual;
  Ref<SwipeVisual> _swipeVisual;
  Settings _settings;
  /// Where no stick may start: left, bottom, right and top, in canvas pixels.
  Vector4 _margin;
  std::vector<Ref<RectTransform>> _avoidSprites;

  std::optional<int> _pointerId;
  bool _isEnabled = false;
  bool _usePointerDown = false;
  bool _pointerOnPanel = false;
  /// How long the touch in hand has lasted, in seconds: it starts again from nought in every frame without one.
  float _touchTimer = 0;
  Touch _lastDragEventData{.phase = TouchPhase::Canceled};
  /// Once past the dead zone it only grows, so the stick stays live until the touch ends.
  float _dragRange = 0;
  Vector2 _startEventPos;
  /// The finger that held the stick as it was taken away, as a room ends, and where the stick stood: while it stays
  /// down, it takes the stick back as soon as the stick is on again, and steers from there, as it did, rather than from
  /// wherever it has come to lie, where the knob would stand still.
  struct TakenFinger {
    int fingerId = 0;
    Vector2 origin;
  };
  std::optional<TakenFinger> _takenFrom;
  /// The knob's offset, as a part of the radius.
  Vector2 _currentInput;
};

}  // namespace torvane
