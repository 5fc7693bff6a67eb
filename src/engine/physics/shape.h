#pragma once

#include <optional>

#include "engine/base/maths.h"

namespace engine {

/// A convex solid in the world: everything within `radius` of a box. A sphere has no extents, a capsule has them along
/// one axis, and a plain box has no radius.
struct PhysicsShape {
  struct Hit {
    float distance = 0;
    Vector3 point;
    Vector3 normal;
  };

  Vector3 center;
  Quaternion rotation;
  Vector3 extents;
  float radius = 0;

  Bounds GetBounds() const;
  /// The point itself when it is inside.
  Vector3 ClosestPoint(Vector3 point) const;
  bool Overlaps(const PhysicsShape& other) const;
  /// Where a sphere (or with radius 0, a point) that moves along the ray first touches. Nothing if it starts touching.
  std::optional<Hit> Cast(const Ray& ray, float castRadius, float maxDistance) const;

  Vector3 ToLocal(Vector3 point) const { return Quaternion::Inverse(rotation) * (point - center); }
};

}  // namespace engine
