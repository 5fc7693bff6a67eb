#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace engine {

struct RaycastHit {
  Ref<Collider> collider;
  /// On the collider's surface.
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

enum class QueryTriggers { Collide, Ignore };

/// Which colliders a query sees. A plain mask converts to it.
struct QueryFilter {
  QueryFilter(LayerMask layers, QueryTriggers triggers = QueryTriggers::Collide) : layers(layers), triggers(triggers) {}
  QueryFilter(int64_t layers = ~(int64_t{1} << LayerMask::kIgnoreRaycastLayer)) : layers(layers) {}

  LayerMask layers;
  QueryTriggers triggers = QueryTriggers::Collide;
};

/// Queries over the enabled colliders, as they stand at this moment; see docs/engine/physics.md. A cast ignores the
/// colliders that it starts in. Results come nearest first. The forms with a buffer fill it as far as it goes,
/// allocate nothing, and give the count.
class Physics {
 public:
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                           QueryFilter filter = {});
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity, QueryFilter filter = {});
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            QueryFilter filter = {});
  static int RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> hits, float maxDistance,
                        QueryFilter filter = {});

  static std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                              QueryFilter filter = {});
  static int SphereCastAll(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> hits,
                           float maxDistance, QueryFilter filter = {});

  static bool CheckSphere(Vector3 center, float radius, QueryFilter filter = {});
  static std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, QueryFilter filter = {});
  static int OverlapSphere(Vector3 center, float radius, std::span<Ref<Collider>> colliders, QueryFilter filter = {});
  static std::vector<Ref<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                               QueryFilter filter = {});
  static int OverlapBox(Vector3 center, Vector3 halfExtents, std::span<Ref<Collider>> colliders, Quaternion rotation,
                        QueryFilter filter = {});

  /// The layer matrix decides which colliders report contacts with each other; queries disregard it. It starts as
  /// content/engine/physics.yaml has it.
  static bool LayersTouch(int first, int second);
  static void SetLayersTouch(int first, int second, bool touch);
};

/// A ray that one caller casts on every step, often from just where it cast it last: it is cast again only when its
/// origin, direction, length or filter differ by a bit, or a collider of its layers has changed since. A monster that
/// stands and winds up draws its line to the first wall so, step after step.
class RepeatedRaycast {
 public:
  std::optional<RaycastHit> Cast(Vector3 origin, Vector3 direction, float maxDistance, QueryFilter filter);

 private:
  struct Asked {
    Vector3 origin, direction;
    float maxDistance = 0;
    uint32_t layers = 0;
    QueryTriggers triggers = QueryTriggers::Collide;
    bool operator==(const Asked&) const;
  };

  std::optional<Asked> _asked;
  /// The last change to the colliders of its layers when it was cast.
  uint64_t _castAfter = 0;
  std::optional<RaycastHit> _hit;
};

}  // namespace engine
