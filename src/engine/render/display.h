#pragma once

#include <stdexcept>
#include <string>

#include "engine/base/maths/vector.h"

namespace engine {

/// There is no usable display or OpenGL. The text is one line, fit to show to the player.
class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GpuInfo {
  std::string vendor;
  std::string name;
  std::string version;
  int maxTextureSize = 0;
  bool isSoftware = false;
};

enum class WindowFit { Exact, ShrinkToScreen };

/// The process's one OpenGL context: that of a window if one was opened, else one without a display.
class Display {
 public:
  /// The least that a window may be, asked for or resized to: the canvas's shape at an eighth of its size.
  static constexpr Vector2Int SmallestWindow{135, 240};

  /// Before anything is drawn. Throws `DisplayError`. A window that may shrink, and with its frame would not fit the
  /// screen's free area, is made smaller to fit it, of the same shape, and centred there.
  static void OpenWindow(const std::string& title, Vector2Int size, WindowFit fit = WindowFit::Exact);
  /// Creates the windowless context unless there is a context already. Throws `DisplayError`.
  static void EnsureContext();
  static bool HasWindow();
  /// The window was destroyed by another program, which is to be taken as its close.
  static bool IsWindowDestroyed();
  static Vector2Int WindowSize();
  /// Of the monitor that the window is on; 60 where that is not known.
  static int RefreshRate();
  static void SwapWindow();
  /// Empty until there is a context.
  static const GpuInfo& Info();
};

}  // namespace engine
