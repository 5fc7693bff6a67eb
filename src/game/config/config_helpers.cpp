/*
 * Judges the size of the device by its screen.
 */
#include "game/config/config_helpers.h"

#include <cmath>

#include "engine/input/device.h"
#include "engine/render/screen.h"

namespace torvane::ConfigHelpers {

float DeviceDiagonalSizeInInches() {
  const engine::Vector2Int size = engine::Screen::Size();
  // Pixels over dots per inch: 2048 by 1536 at 264 dpi gives 2560 / 264, about 9.7 inches.
  return static_cast<float>(std::hypot(size.x, size.y)) / engine::Device::Dpi();
}

bool IsPad() {
  constexpr float kPadInches = 8;
  return DeviceDiagonalSizeInInches() >= kPadInches;
}

}  // namespace torvane::ConfigHelpers
