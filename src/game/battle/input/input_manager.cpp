/*
 * Makes the newest manager the shared one and turns the keyboard's axes into a stick direction.
 */
#include "game/battle/input/input_manager.h"

#include "engine/input/input.h"

namespace torvane {
namespace {

constexpr float kKeyboardDeadZone = 0.1f;

PerApp<Ref<InputManager>> instance;

}  // namespace

InputManager::InputManager() {
  *instance = this;
  Input::SetMultiTouchEnabled(false);
}

Ref<InputManager> InputManager::Instance() { return *instance; }

// Reads last frame's input, which is complete, as this frame's may still be blank.
bool InputManager::PlayerIsMoving() const { return _prevInput.inputVector != Vector2::Zero; }

void InputManager::SetKeyBoardInput() {
  // Axes of (1, 1), 1.41 long, become (0.71, 0.71), while (0.05, 0.05), 0.07 long, counts as rest.
  const Vector2 axes = Vector2::ClampMagnitude(Input::Axes(), 1);
  SetInputVector(axes.Magnitude() > kKeyboardDeadZone ? axes : Vector2::Zero);
}

}  // namespace torvane
