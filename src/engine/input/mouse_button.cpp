/*
 * Posts the button's changes as touches of finger 0, and puts a missed Began just ahead of its
 * Ended; Input then shows the two in separate frames.
 */
#include "engine/input/mouse_button.h"

#include "engine/input/input.h"

namespace engine {

void MouseButton::Press(Vector2 position) {
  _down = true;
  _pressMissed = false;
  Input::PostTouch(kFinger, TouchPhase::Began, position);
}

void MouseButton::Release(Vector2 position) {
  if (_pressMissed) Input::PostTouch(kFinger, TouchPhase::Began, position);
  _down = _pressMissed = false;
  Input::PostTouch(kFinger, TouchPhase::Ended, position);
}

void MouseButton::FocusGained(bool held) {
  if (_down && !held) _pressMissed = true;
  _down = held && _down;
}

}  // namespace engine
