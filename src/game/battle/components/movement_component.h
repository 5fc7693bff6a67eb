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

  T Sum() const {
    T sum{};
    for (const auto& [id, value] : Data) sum += value;
    return sum;
  }

  OrderedMap<int, T> Data;
};

enum class MovementEnumType { Simple, Gliding };

/// Counts the surfaces that ask for each way of moving, so that overlapping ones nest.
class MovementTypeCollection {
 public:
  void Add(MovementEnumType type) { ++_items[type]; }
  void Remove(MovementEnumType type) { _items[type] = std::max(_items[type] - 1, 0); }
  void Clear() { _items.clear(); }

  /// The one most asked for.
  MovementEnumType GetCurrent() const {
    MovementEnumType current = MovementEnumType::Simple;
    int highest = 0;
    for (const auto& [type, count] : _items) {
      if (count <= highest) continue;
      current = type;
      highest = count;
    }
    return current;
  }

 private:
  OrderedMap<MovementEnumType, int> _items;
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
    MovementTypeCollection MovementTypeData;
  };

  MovementData data;
};

}  // namespace torvane
