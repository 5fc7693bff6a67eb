/*
 * Turns one finger, or the keys, into the hero's direction. Pointer events from the plane choose
 * the finger in `_pointerId` and set `_usePointerDown`; `Update` then looks that finger up among
 * the touches, writes the direction and moves the drawn stick. `MoveStick` leaves the lean in
 * `_currentInput`, which `UpdateHeldStick` passes on, often a frame later. Turning the input off
 * releases the stick but notes its finger, so that it can take over again.
 */
#include "game/battle/input/joystick_controller.h"

#include "engine/async/time.h"
#include "engine/input/device.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "game/battle/input/input_manager.h"
#include "game/battle/input/joystick_using_plane.h"
#include "game/battle/input/joystick_visual.h"
#include "game/core/vantoric_cheat.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

constexpr float kRestingOpacity = 0.6f;

}  // namespace

TORVANE_TYPE(JoystickController);

void JoystickController::Settings::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, timeForSwipe, swipeActionRange, timeForLongTap, tapRange, timeForDoubleTap);
}

void JoystickController::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _joystickUsingPlane, _joystickVisual, _swipeVisual, _settings, _margin, _avoidSprites);
}

void JoystickController::SetActivation(bool flag) {
  ScreenBase::SetActivation(flag);
  _joystickUsingPlane->GetSceneObject()->SetActive(flag);
}

void JoystickController::SetScreenManager(Ref<ScreenManager> screenManager, Action<const std::string&> onOpen,
                                          Action<const std::string&> onClose) {
  ScreenBase::SetScreenManager(screenManager, onOpen, onClose);
  screenManager->OnScreenOpen.Subscribe(this, &JoystickController::OnScreenOpen);
}

void JoystickController::Awake() {
  ScreenBase::Awake();
  DefaultJoystickPlace = _joystickVisual->joystickPanelRectTransform->AnchoredPosition();
}

void JoystickController::OnEnable() { EnableInput(); }

void JoystickController::OnDisable() { DisableInput(); }

void JoystickController::ScreenOpened() {
  ScreenBase::ScreenOpened();
  EnableInput();
}

void JoystickController::ScreenClosed() {
  ScreenBase::ScreenClosed();
  DisableInput();
}

void JoystickController::Update() {
  // The touch must be refreshed first: the steps below decide by its phase and by
  // `_usePointerDown`, which `TrackTouch` may clear.
  TrackTouch();
  TakeBackHeldFinger();
  if (_canvas && _canvas->Enabled()) {
    _touchTimer += Time::DeltaTime();
    _inputManager->SetPointerDown(_usePointerDown);
    _joystickVisual->joysticCanvasGroup->alpha = _usePointerDown ? 1 : kRestingOpacity;
    _usePointerDown ? UpdateHeldStick() : UpdateFreeStick();
  }
  if (_lastDragEventData.IsOver()) {
    // `ReleaseStick` judges a long tap by `_touchTimer`, so the values are cleared after it.
    ReleaseStick();
    ClearTempValues();
  } else if (_pointerId && UseDrag() && _usePointerDown) {
    MoveStick();
  }
  // This comes last because `UpdateFreeStick` writes zero, which would wipe out the keys'
  // direction.
  if (!_usePointerDown && IsActive()) UpdateMovementFromKeyboard();
}

void JoystickController::TrackTouch() {
  const std::vector<Touch>& touches = Input::Touches();
  if (_takenFrom) {
    // Lifted, cancelled by a lost focus, or put down afresh: that finger no longer holds the stick.
    const auto taken = std::ranges::find(touches, _takenFrom->fingerId, &Touch::fingerId);
    if (taken == touches.end() || taken->IsOver() || taken->phase == TouchPhase::Began) _takenFrom.reset();
  }
  if (touches.empty() || !_pointerId) return StopTouch();
  const auto held = std::ranges::find(touches, *_pointerId, &Touch::fingerId);
  // A finger missing from the list counts as cancelled, so `Update` puts the stick back to rest.
  _lastDragEventData = held == touches.end() ? Touch{.phase = TouchPhase::Canceled} : *held;
  if (_lastDragEventData.phase != TouchPhase::Began) return;
  if (CanStartAt(_lastDragEventData.position)) {
    StartTouch(_lastDragEventData.position);
  } else {
    _pointerId.reset();
    StopTouch();
  }
}

void JoystickController::TakeBackHeldFinger() {
  // The finger steers from where it lies, wherever that is, as soon as the stick is back, as a held key walks the hero
  // on at once: waiting for it to cross the stick's surface again would leave him standing while the cover goes.
  if (!_takenFrom || !_isEnabled || _pointerId || !_canvas || !_canvas->Enabled()) return;
  const std::vector<Touch>& touches = Input::Touches();
  const auto held = std::ranges::find(touches, _takenFrom->fingerId, &Touch::fingerId);
  if (held == touches.end()) return;
  _pointerId = held->fingerId;
  _lastDragEventData = *held;
  // Set before `StartTouch`, which otherwise only notes the position and returns. The origin is
  // the old base: with the base at (200, 200) and the finger now at (260, 200), the stick leans
  // right at once.
  _usePointerDown = true;
  StartTouch(std::exchange(_takenFrom, std::nullopt)->origin);
}

void JoystickController::UpdateHeldStick() {
  // A lean within the dead zone writes nothing, and this frame's input stays blank. The first
  // larger lean is only stored: 0.05 is dropped, 0.3 is kept in `_dragRange`, and the next frame
  // writes a direction.
  if (_dragRange <= THRESHOLD) {
    _joystickVisual->UpdateJoystickShine(Vector2::Zero);
    _dragRange = _currentInput.Magnitude();
    return;
  }
  // With the death area in use, a lean back to 0.05 makes the stick dead again. Otherwise the
  // finger's travel in pixels is added, so the range cannot fall while the touch lasts.
  _dragRange = VantoricCheat::Get()->UseDeathArea() ? _currentInput.Magnitude()
                                                    : _dragRange + _lastDragEventData.deltaPosition.Magnitude();
  _joystickVisual->UpdateJoystickShine(_currentInput);
  WriteInput(_currentInput.Normalized());
}

void JoystickController::UpdateFreeStick() {
  // A finger that stayed down while the stick was taken from it gets the stick back by moving.
  if (_pointerOnPanel && DistanceFromStart() > _settings.swipeActionRange) {
    _usePointerDown = true;
    StartTouch(_lastDragEventData.position);
  }
  // Nought makes the next touch leave the dead zone anew; a stick just regained above also writes
  // zero for this frame.
  _dragRange = 0;
  _joystickVisual->UpdateJoystickShine(Vector2::Zero);
  WriteInput(Vector2::Zero);
}

void JoystickController::UpdateMovementFromKeyboard() {
  // While a screen stops time, as a choice of abilities does, the keys steer nothing, as a finger's touch lands on that
  // screen: the knob stays at rest, and a key still held walks the hero on once time runs again.
  if (Time::TimeScale() == 0) return _joystickVisual->PointKnob(Vector2::Zero);
  _inputManager->SetKeyBoardInput();
  const Vector2 direction = _inputManager->CurrentInput().inputVector;
  _joystickVisual->PointKnob(direction);
  if (direction == Vector2::Zero) return;
  _inputManager->SetPointerDown(true);
  InputAction.Raise(direction);
}

void JoystickController::WriteInput(Vector2 direction) {
  _inputManager->SetInputVector(direction);
  InputAction.Raise(direction);
}

bool JoystickController::CanStartAt(Vector2 position) const {
  // The margins count only on screens at least as large as the canvas.
  const Vector2 times =
      Vector2Int::FloorToInt(Screen::Size().ToVector2() / CanvasScaler::kDefaultResolution).ToVector2();
  const Rect safe = Device::SafeArea();
  // Each axis scales by whole steps: a screen 2.3 times the canvas width doubles the side margins,
  // and one 0.9 times as wide drops them.
  const Vector2 min = safe.Min() + Vector2(_margin.x, _margin.y) * times;
  const Vector2 max = safe.Max() - Vector2(_margin.z, _margin.w) * times;
  if (position.x < min.x || position.y < min.y || position.x > max.x || position.y > max.y) return false;
  return std::ranges::none_of(_avoidSprites, [&](const Ref<RectTransform>& element) {
    return element && element->GetSceneObject()->ActiveInHierarchy() && element->ContainsScreenPoint(position);
  });
}

void JoystickController::StartTouch(Vector2 position) {
  _startEventPos = position;
  if (!_usePointerDown) return;
  // A finger taken back may report another phase; `Began` makes it a fresh touch, so `Update` does
  // not move the stick a second time in this frame.
  _lastDragEventData.phase = TouchPhase::Began;
  PlayTap(position);
  if (_touchTimer < _settings.timeForDoubleTap && TapCount() > 1 && DistanceFromStart() <= _settings.tapRange) {
    _inputManager->SetDoubleTap(true);
    DoubleAction.Raise(_lastDragEventData.position);
  }
  MoveStick();
}

void JoystickController::PlayTap(Vector2 position) {
  _inputManager->SetTap(true);
  TapAction.Raise(position);
}

void JoystickController::StopTouch() {
  _startEventPos = Vector2::Zero;
  _lastDragEventData = {.phase = TouchPhase::Canceled};
  _usePointerDown = false;
}

void JoystickController::MoveStick() {
  const float radius = _joystickVisual->Radius(_canvas->ScaleFactor());
  const Vector2 offset = _lastDragEventData.position - _startEventPos;
  const bool baseTrailsFinger = VantoricCheat::Get()->WeirdControl();
  // The base follows one pixel behind the finger. A start at (100, 100) and a finger at (110, 100)
  // move the base to (109, 100), and the input is the whole offset (10, 0), in pixels.
  if (baseTrailsFinger) _startEventPos = _lastDragEventData.position - offset.Normalized();
  // The knob stops at the rim: with a radius of 100, an offset of (150, 0) gives a knob at (100,
  // 0) and an input of (1, 0), while (30, 0) gives (0.3, 0).
  const Vector2 knob = Vector2::ClampMagnitude(offset, radius);
  _joystickVisual->Place(_startEventPos, _startEventPos + knob);
  _currentInput = baseTrailsFinger ? offset : knob / radius;
}

void JoystickController::ReleaseStick() {
  _usePointerDown = false;
  JoystickAsDefault();
  if (_touchTimer > _settings.timeForLongTap && DistanceFromStart() <= _settings.tapRange) {
    _inputManager->SetLongTap(true);
    LongTapAction.Raise(_startEventPos);
  }
}

std::optional<Rect> JoystickController::RestingScreenRect() const {
  const Ref<RectTransform> panel = _joystickVisual ? _joystickVisual->joystickPanelRectTransform : nullptr;
  if (!panel || panel->Size().x <= 0) return std::nullopt;
  const Rect shown = panel->ScreenRect();
  const float perUnit = shown.width / panel->Size().x;
  // With a panel 300 units wide shown over 600 pixels, a unit is 2 pixels, so a panel moved 50
  // units right of its rest gives a rectangle 100 pixels to the left of where it now shows.
  return Rect(shown.Min() + (DefaultJoystickPlace - panel->AnchoredPosition()) * perUnit, shown.Size());
}

void JoystickController::JoystickAsDefault() {
  _joystickVisual->Rest(DefaultJoystickPlace);
  _lastDragEventData.phase = TouchPhase::Canceled;
}

void JoystickController::EnableInput() {
  // Both `OnEnable` and `ScreenOpened` arrive here; a second run would subscribe the handlers
  // twice.
  if (std::exchange(_isEnabled, true)) return;
  Input::SetMultiTouchEnabled(true);
  _joystickUsingPlane->PointerDownAction.Subscribe(this, &JoystickController::OnPointerDown);
  _joystickUsingPlane->PointerUpAction.Subscribe(this, &JoystickController::OnPointerUp);
  _joystickUsingPlane->PointerEnter.Subscribe(this,
                                              [this](const PointerEventData& event) { OnPointerCrossed(event, true); });
  _joystickUsingPlane->PointerExit.Subscribe(this,
                                             [this](const PointerEventData& event) { OnPointerCrossed(event, false); });
}

void JoystickController::DisableInput() {
  if (!std::exchange(_isEnabled, false)) return;
  Input::SetMultiTouchEnabled(false);
  // Noted before `OnPointerUp`, which forgets the finger; called without an event, it leaves
  // `_takenFrom` alone.
  if (_usePointerDown && _pointerId) _takenFrom = TakenFinger{*_pointerId, _startEventPos};
  OnPointerUp();
  JoystickUsingPlane& plane = *_joystickUsingPlane;
  // These are the four events that `EnableInput` subscribes to; one added there must be added
  // here, or it would go on arriving while the stick is off.
  for (auto* event : {&plane.PointerDownAction, &plane.PointerUpAction, &plane.PointerEnter, &plane.PointerExit})
    event->UnsubscribeAll(this);
}

void JoystickController::OnPointerDown(const PointerEventData& eventData) {
  _takenFrom.reset();
  _pointerId = eventData.pointerId;
  _usePointerDown = true;
}

void JoystickController::OnPointerUp(const std::optional<PointerEventData>& eventData) {
  if (eventData && _pointerId && eventData->pointerId != *_pointerId) return;
  // A real lift ends the finger's claim to the stick, unlike the release forced by `DisableInput`.
  if (eventData) _takenFrom.reset();
  _pointerId.reset();
  ReleaseStick();
}

void JoystickController::OnPointerCrossed(const PointerEventData& eventData, bool entered) {
  // Another finger that strays off a spell button must not take the stick away.
  if (_usePointerDown && _pointerId != eventData.pointerId) return;
  // A finger that only slides in is tracked but does not hold the stick until `UpdateFreeStick`
  // sees it far enough from the start. The holding finger may leave the surface and go on
  // steering.
  _pointerId = eventData.pointerId;
  _pointerOnPanel = entered;
}

void JoystickController::OnScreenOpen(const std::string& name) {
  if (name != ScreensNames::AbilityChoose && name != ScreensNames::BoosterAbilityScreen) return;
  // These screens forget the finger for good, so the stick does not spring back under it once they
  // close.
  _takenFrom.reset();
  OnPointerUp();
}

void JoystickController::CheckForSwipe() {
  // With the default settings, 60 pixels in 0.15 seconds is a swipe, while 15 pixels, or 0.4
  // seconds, is not.
  if (_touchTimer >= _settings.timeForSwipe || DistanceFromStart() <= _settings.swipeActionRange) return;
  const Vector2 offset = _lastDragEventData.position - _startEventPos;
  _usePointerDown = true;
  _inputManager->SetSwipeVector(offset);
  _inputManager->SetSwipe(true);
  SwipeAction.Raise(offset);
}

void JoystickController::DebugSwipe() const {
  const bool swiping = _touchTimer < _settings.timeForSwipe && _usePointerDown;
  _swipeVisual->SetShown(swiping);
  if (swiping) _swipeVisual->DrawSwipe(_startEventPos, _lastDragEventData.position);
}

void JoystickController::ClearTempValues() {
  _touchTimer = 0;
  _currentInput = Vector2::Zero;
}

}  // namespace torvane
