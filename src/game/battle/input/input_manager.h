#pragma once

#include "engine/inject/lifecycle.h"
#include "game/prelude.h"

namespace torvane {

/// What the player did with the stick in one frame.
struct InputData {
  void Reset() { *this = {}; }

  /// Zero, or of length 1 while the stick is live.
  Vector2 inputVector;
  /// In screen pixels.
  Vector2 swipeVector;
  bool tap = false;
  bool longTap = false;
  bool doubleTap = false;
  bool swipe = false;
  bool pointerDown = false;
};

/// The stick, as the battle reads it.
class IInputManager {
 public:
  virtual ~IInputManager() = default;
  virtual const InputData& PrevInput() const = 0;
  virtual const InputData& CurrentInput() const = 0;
  virtual bool PlayerIsMoving() const = 0;
  /// While set, the hero ignores the stick.
  virtual bool BlockInput() const = 0;
};

/// Holds this frame's input and the last one's. It starts each frame blank, and the joystick fills it in.
class InputManager : public Object, public IInputManager, public ITickable {
 public:
  using InputData = torvane::InputData;

  InputManager();

  /// The one made last.
  static Ref<InputManager> Instance();

  void Tick() override { Reset(); }
  void Reset() { _prevInput = std::exchange(_currentInput, {}); }

  const InputData& PrevInput() const override { return _prevInput; }
  const InputData& CurrentInput() const override { return _currentInput; }
  bool PlayerIsMoving() const override;
  bool BlockInput() const override { return _blockInput; }
  void SetBlockInput(bool block) { _blockInput = block; }

  void SetPointerDown(bool down) { _currentInput.pointerDown = down; }
  void SetInputVector(Vector2 direction) { _currentInput.inputVector = direction; }
  void SetTap(bool tap) { _currentInput.tap = tap; }
  void SetLongTap(bool longTap) { _currentInput.longTap = longTap; }
  void SetDoubleTap(bool doubleTap) { _currentInput.doubleTap = doubleTap; }
  void SetSwipe(bool swipe) { _currentInput.swipe = swipe; }
  void SetSwipeVector(Vector2 offset) { _currentInput.swipeVector = offset; }

  /// Takes the direction from the keyboard's axes.
  void SetKeyBoardInput();

 private:
  InputData _prevInput;
  InputData _currentInput;
  bool _blockInput = false;
};

}  // namespace torvane
