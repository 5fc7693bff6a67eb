#include "engine/physics/shape.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {
namespace {

constexpr float kTouchDistance = 2e-4f;
constexpr int kMaxCastSteps = 32;

Vector3 ClampToBox(Vector3 point, Vector3 extents) { return Vector3::Min(Vector3::Max(point, -extents), extents); }

/// A shape's inner box, which may be flat or a line, as Bullet's distance query wants it.
class CoreBox final : public btConvexInternalShape {
 public:
  explicit CoreBox(Vector3 extents) : _extents(extents) {
    m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
    m_collisionMargin = 0;
  }

  btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
    return {Sign(direction.x()) * _extents.x, Sign(direction.y()) * _extents.y, Sign(direction.z()) * _extents.z};
  }
  void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* vertices,
                                                         int count) const override {
    for (int i = 0; i < count; ++i) vertices[i] = localGetSupportingVertexWithoutMargin(directions[i]);
  }
  void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
  const char* getName() const override { return "CoreBox"; }

 private:
  Vector3 _extents;
};

btTransform PoseOf(const PhysicsShape& shape) {
  const auto [x, y, z, w] = shape.rotation;
  return btTransform({x, y, z, w}, {shape.center.x, shape.center.y, shape.center.z});
}

float DistanceToCore(const PhysicsShape& shape, Vector3 point) {
  const Vector3 local = shape.ToLocal(point);
  return Vector3::Distance(local, ClampToBox(local, shape.extents));
}

float CoreDistance(const PhysicsShape& a, const PhysicsShape& b) {
  const CoreBox coreA(a.extents), coreB(b.extents);
  btGjkEpaSolver2::sResults result;
  const bool apart = btGjkEpaSolver2::Distance(&coreA, PoseOf(a), &coreB, PoseOf(b), {1, 0, 0}, result);
  return apart ? result.distance : 0;
}

}  // namespace

Bounds PhysicsShape::GetBounds() const {
  Bounds bounds(center, Vector3::One * (2 * radius));
  for (int axis = 0; axis < 3; ++axis) {
    if (extents[axis] == 0) continue;
    Vector3 edge;
    edge[axis] = extents[axis];
    bounds.extents += Vector3::Abs(rotation * edge);
  }
  return bounds;
}

Vector3 PhysicsShape::ClosestPoint(Vector3 point) const {
  const Vector3 local = ToLocal(point);
  const Vector3 core = ClampToBox(local, extents);
  return center + rotation * (core + Vector3::ClampMagnitude(local - core, radius));
}

bool PhysicsShape::Overlaps(const PhysicsShape& other) const {
  // The centres settle spheres, and anything deep inside a huge box, where GJK runs out of precision.
  const float reach = radius + other.radius;
  if (DistanceToCore(*this, other.center) <= reach || DistanceToCore(other, center) <= reach) return true;
  return extents != Vector3::Zero && other.extents != Vector3::Zero && CoreDistance(*this, other) <= reach;
}

// Bullet's own casts round a box's edges and give normals a few degrees off, which bends every bounce. This advances to
// the plane that touches the nearest point, again and again: a flat face is hit exactly, in two or three steps.
std::optional<PhysicsShape::Hit> PhysicsShape::Cast(const Ray& ray, float castRadius, float maxDistance) const {
  const Vector3 origin = ToLocal(ray.origin);
  const Vector3 direction = Quaternion::Inverse(rotation) * ray.direction;
  const float reach = radius + castRadius;
  float distance = 0;
  Vector3 core, normal;

  for (int step = 0; step < kMaxCastSteps; ++step) {
    const Vector3 position = origin + direction * distance;
    core = ClampToBox(position, extents);
    const float separation = Vector3::Distance(position, core);
    if (separation > kTouchDistance) normal = (position - core) / separation;
    if (separation - reach <= kTouchDistance) {
      if (step == 0) return std::nullopt;
      break;
    }
    const float approach = -Vector3::Dot(normal, direction);
    if (!(approach > 0)) return std::nullopt;
    distance += (separation - reach) / approach;
    if (distance > maxDistance || !std::isfinite(distance)) return std::nullopt;
  }
  return Hit{distance, center + rotation * (core + normal * radius), rotation * normal};
}

}  // namespace engine
