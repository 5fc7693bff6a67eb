#pragma once

#include "engine/base/maths/color.h"

namespace engine {

class Archive;

/// The colour of outlines, unless they are given another.
inline constexpr Color kInk = Color::Hex(0x14162b);

/// A rounded box as the shader draws it. Lengths are canvas units; all zero is a plain rectangle.
struct Shape {
  /// Anything over half the shorter side gives a circle or a pill.
  float radius = 0;
  float outline = 0;
  Color outlineColor = kInk;
  /// A darker band along the bottom, which makes the box look thick. A negative one, along the top, makes it a hollow.
  float lip = 0;
  /// How much whiter the top is, from 0 to 1.
  float gloss = 0;
  /// Fades the edge out over this length: a glow or a shadow.
  float softness = 0;

  void Describe(Archive& archive);
};

}  // namespace engine
