#pragma once

#include "engine/base/maths/vector.h"

namespace engine {

/// The mouse's left button as it reaches Input, a finger of its own. The window's system lets go of the mouse when the
/// window loses the focus, so a release made elsewhere never reaches the window, which then takes the next press for
/// the button still held and drops it: that first click back in the window would be lost, its release seen alone.
/// Told on the focus's return that the button is up, the next release that comes with no press before it brings its
/// press along.
class MouseButton {
 public:
  /// The finger that Input's mouse calls read.
  static constexpr int kFinger = 0;

  void Press(Vector2 position);
  void Release(Vector2 position);
  /// `held`: whether the button is down now, as the desktop tells, whatever the window last heard.
  void FocusGained(bool held);

 private:
  bool _down = false;
  bool _pressMissed = false;
};

}  // namespace engine
