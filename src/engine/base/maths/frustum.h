#pragma once

#include <array>

#include "engine/base/maths/geometry.h"

namespace engine {

/// What a view and projection see: the six planes of their clip space, each facing in.
struct Frustum {
  /// From a projection times a view.
  static Frustum Of(const Matrix4& viewProjection);
  /// Whether some of the box may lie inside. A box by a corner, outside all the same, may pass.
  bool Sees(const Bounds& bounds) const;
  /// Whether all of the box lies inside.
  bool Holds(const Bounds& bounds) const;

  std::array<Vector4, 6> planes;
};

}  // namespace engine
