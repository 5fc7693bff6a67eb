#pragma once

#include "engine/render/bitmap.h"

namespace engine {

/// Orders of the steps of `FramePhase::Draw`. A step at `Overlay` finds the screen's picture bound, `Screen::Size()`
/// large, with the cameras' work in it, and draws over it through gpu/gpu.h.
struct DrawOrder {
  static constexpr int Begin = -100;
  static constexpr int Cameras = 0;
  static constexpr int Overlay = 100;
  static constexpr int Present = 1000;
};

class GpuTarget;

/// The picture of a frame, which is drawn off screen and then copied to the window, if there is one.
class Graphics {
 public:
  /// Draws the present state and reads it back. No time passes.
  static Bitmap Screenshot();
  /// Only while drawing.
  static GpuTarget& ScreenTarget();
};

}  // namespace engine
