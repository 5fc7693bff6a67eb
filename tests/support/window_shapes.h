#pragma once

#include <array>
#include <string>

#include "engine/base/maths/vector.h"
#include "engine/render/screen.h"

namespace engine {

/// The windows a layout must hold in, from a tall phone through a square window to a wide monitor: each side of 4:5,
/// where the screens change their placing, and the squattest a desktop gives.
inline constexpr std::array<Vector2Int, 11> kEveryWindowShape = {
    Vector2Int{540, 960}, {720, 1280}, {768, 1024}, {800, 1000},  {900, 1000}, {1000, 1000},
    {600, 600},           {1440, 900}, {1280, 720}, {1920, 1080}, {2560, 1080}};

/// "540x960", to say in a failure which window it was.
inline std::string ShapeName(Vector2Int window) { return std::to_string(window.x) + "x" + std::to_string(window.y); }

/// Gives the window back, as the scope ends, the size that it had as the scope began.
class WindowSizeScope {
 public:
  WindowSizeScope() : _size(Screen::Size()) {}
  ~WindowSizeScope() { Screen::SetSize(_size); }
  WindowSizeScope(const WindowSizeScope&) = delete;
  WindowSizeScope& operator=(const WindowSizeScope&) = delete;

 private:
  Vector2Int _size;
};

}  // namespace engine
