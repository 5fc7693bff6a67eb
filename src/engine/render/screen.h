#pragma once

#include "engine/base/maths/vector.h"

namespace engine {

/// The size of the picture in pixels, with or without a window. Screen points count from its bottom left.
class Screen {
 public:
  static constexpr Vector2Int DefaultSize{540, 960};

  static Vector2Int Size();
  static int Width() { return Size().x; }
  static int Height() { return Size().y; }
  /// A window keeps this equal to its own size; tools and tests set it.
  static void SetSize(Vector2Int size);
  /// The sides that `ParseSize` takes, in pixels.
  static constexpr int SmallestSide = 64, LargestSide = 8192;
  /// Reads "540x960"; nothing unless both sides are whole numbers of pixels from `SmallestSide` to `LargestSide`.
  static std::optional<Vector2Int> ParseSize(std::string_view text);
};

}  // namespace engine
