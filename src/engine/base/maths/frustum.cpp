/*
 * Takes six planes from a matrix and tests boxes against them by the centre's signed distance and
 * the box's reach along the normal. The planes are not normalized, as only the sign of the result
 * counts.
 */
#include "engine/base/maths/frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::Of(const Matrix4& viewProjection) {
  const auto row = [&viewProjection](int index) {
    const float* cells = viewProjection.Data() + index;
    return Vector4(cells[0], cells[4], cells[8], cells[12]);
  };
  Frustum frustum;
  for (int axis = 0; axis < 3; ++axis) {
    // Clip space keeps -w <= x <= w, so row 3 plus row 0 is at least 0 inside the lower x limit.
    frustum.planes[2 * axis] = row(3) + row(axis);
    frustum.planes[2 * axis + 1] = row(3) - row(axis);
  }
  return frustum;
}

bool Frustum::Sees(const Bounds& bounds) const {
  // Written out, since every culling animator asks on every frame.
  const Vector3 centre = bounds.center, extents = bounds.extents;
  for (const Vector4& plane : planes) {
    const float reach = std::abs(plane.x) * extents.x + std::abs(plane.y) * extents.y + std::abs(plane.z) * extents.z;
    // Tests the corner furthest inwards. Written as a negated >=, so NaN counts as unseen.
    if (!(plane.x * centre.x + plane.y * centre.y + plane.z * centre.z + plane.w + reach >= 0)) return false;
  }
  return true;
}

bool Frustum::Holds(const Bounds& bounds) const {
  const Vector3 centre = bounds.center, extents = bounds.extents;
  for (const Vector4& plane : planes) {
    const float reach = std::abs(plane.x) * extents.x + std::abs(plane.y) * extents.y + std::abs(plane.z) * extents.z;
    // Minus reach tests the corner furthest outwards.
    if (!(plane.x * centre.x + plane.y * centre.y + plane.z * centre.z + plane.w - reach >= 0)) return false;
  }
  return true;
}

}  // namespace engine
