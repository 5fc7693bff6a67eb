/*
 * Turns positions, directions and sizes into rays and shapes, and has the physics world answer for
 * them. The world first measures whatever has changed, so an answer holds for the present moment
 * and not for the last step. Lists come back as spans over the world's own storage, which its next
 * query of that kind clears, so they are copied to a vector or the caller's buffer at once. A
 * repeated ray keeps its last answer beside the question and the world's change count.
 */
#include "engine/physics/physics.h"

#include <array>
#include <bit>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

template <class T>
int CopyInto(std::span<T> buffer, std::span<const T> results) {
  // The results are sorted, so a short buffer loses the farthest: five hits into room for three
  // give the nearest three, and a count of 3.
  const size_t count = std::min(buffer.size(), results.size());
  std::copy_n(results.begin(), count, buffer.begin());
  return static_cast<int>(count);
}

template <class T>
std::vector<T> ToVector(std::span<const T> results) {
  return {results.begin(), results.end()};
}

std::span<const RaycastHit> Cast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                 QueryFilter filter) {
  // A zero direction, or a length that is not above zero, gives an empty list.
  return PhysicsWorld::Get().Cast(Ray(origin, direction), std::abs(radius), maxDistance, filter);
}

std::span<const Ref<Collider>> InSphere(Vector3 center, float radius, QueryFilter filter) {
  // Without extents the shape is a sphere, so its rotation does not matter.
  return PhysicsWorld::Get().Overlap({.center = center, .radius = std::abs(radius)}, filter);
}

std::span<const Ref<Collider>> InBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, QueryFilter filter) {
  return PhysicsWorld::Get().Overlap({center, rotation, Vector3::Abs(halfExtents)}, filter);
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter) {
  return SphereCast(origin, 0, direction, maxDistance, filter);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, QueryFilter filter) {
  return SphereCast(ray.origin, 0, ray.direction, maxDistance, filter);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter) {
  return ToVector(Cast(origin, 0, direction, maxDistance, filter));
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits, float maxDistance,
                        QueryFilter filter) {
  return SphereCastAll(origin, 0, direction, hits, maxDistance, filter);
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                              QueryFilter filter) {
  // Of two hits equally far, the one whose collider has the lower id wins, as in the sorted list
  // of `Cast`. Even an endless ray enters only boxes within `kFarthestCast`.
  return PhysicsWorld::Get().CastNearest(Ray(origin, direction), std::abs(radius), maxDistance, filter);
}

int Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> hits,
                           float maxDistance, QueryFilter filter) {
  return CopyInto(hits, Cast(origin, radius, direction, maxDistance, filter));
}

bool Physics::CheckSphere(Vector3 center, float radius, QueryFilter filter) {
  return !InSphere(center, radius, filter).empty();
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 center, float radius, QueryFilter filter) {
  return ToVector(InSphere(center, radius, filter));
}

int Physics::OverlapSphere(Vector3 center, float radius, std::span<Ref<Collider>> colliders, QueryFilter filter) {
  // Nearness here goes by the colliders' centres, not their surfaces: a wide wall that reaches
  // into the sphere may come after a small box beside it.
  return CopyInto(colliders, InSphere(center, radius, filter));
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                               QueryFilter filter) {
  return ToVector(InBox(center, halfExtents, rotation, filter));
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, std::span<Ref<Collider>> colliders, Quaternion rotation,
                        QueryFilter filter) {
  return CopyInto(colliders, InBox(center, halfExtents, rotation, filter));
}

bool RepeatedRaycast::Asked::operator==(const Asked& other) const {
  // By their bits: a zero of the other sign, say, may turn a ray's test of a box.
  const auto bits = [](Vector3 v) {
    return std::array{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
  };
  // A NaN also matches itself this way, which `==` on floats would deny.
  return bits(origin) == bits(other.origin) && bits(direction) == bits(other.direction) &&
         std::bit_cast<uint32_t>(maxDistance) == std::bit_cast<uint32_t>(other.maxDistance) && layers == other.layers &&
         triggers == other.triggers;
}

std::optional<RaycastHit> RepeatedRaycast::Cast(Vector3 origin, Vector3 direction, float maxDistance,
                                                QueryFilter filter) {
  PhysicsWorld& world = PhysicsWorld::Get();
  const Asked asked{origin, direction, maxDistance, filter.layers.value, filter.triggers};
  // This measures the changed colliders before it gives the count, so a move made since the last
  // step counts too, and the cast below sees the same state that the count stands for.
  const uint64_t lastChange = world.LastChangeOf(filter.layers);
  // A miss is kept like a hit. Before the first cast `_asked` is empty and matches nothing.
  if (_asked == asked && _castAfter == lastChange) return _hit;
  _hit = world.CastNearest(Ray(origin, direction), 0, maxDistance, filter);
  _asked = asked;
  _castAfter = lastChange;
  return _hit;
}

// The order of the two does not matter, as `SetLayersTouch` writes both rows.
bool Physics::LayersTouch(int first, int second) { return PhysicsWorld::Get().TouchedBy(first).Contains(second); }

void Physics::SetLayersTouch(int first, int second, bool touch) {
  // The world then takes every body as moved, so the next step ends the contacts now ruled out and
  // enters those now allowed.
  PhysicsWorld::Get().SetLayersTouch(first, second, touch);
}

}  // namespace engine
