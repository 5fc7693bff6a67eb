#pragma once

#include "engine/base/maths.h"
#include "engine/base/ordered_map.h"
#include "game/core/ecs/entity.h"

namespace engine {
class NavMeshAgent;
}  // namespace engine

namespace torvane {

/// One value for each source that contributes to something.
template <class T>
struct CollectionIdValue {
  /// Replaces the source's earlier value.
  void Add(int id, T value) { Data.insert_or_assign(id, value); }
  void Remove(int id) { Data.erase(id); }
  bool Contains(int id) const { return Data.contains(id); }
  void Clear() { Data.clear(); }

  OrderedMap<int, T> Data;
};

/// How a character is moving, and what pushes or slows it.
class MovementComponent : public BaseComponent {
 public:
  struct MovementData {
    /// The gliding impulse carried over from the last step.
    Vector3 ImpulsePrev;
    Vector3 SpeedPrev;
    Ref<Transform> transform;
    Ref<NavMeshAgent> navMeshAgent;
    /// Extra velocities.
    CollectionIdValue<Vector3> AdditionalMovementCollection;
    /// The speed factor is 1 plus their sum.
    CollectionIdValue<float> MovementMultiplierCollection;
    float LastInputMagnitude = 0;
  };

  MovementData data;
};

}  // namespace torvane
