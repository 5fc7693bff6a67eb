#pragma once

#include <vector>

#include "engine/base/maths.h"
#include "engine/scene/component.h"

namespace engine {

/// A smooth line through points in its object's space. Position `n` on it is waypoint `n`.
class SplinePath : public Component {
 public:
  void Describe(Archive& archive) override;

  float MaxPosition() const;
  /// In the world.
  Vector3 EvaluatePosition(float position) const;
  /// The position on the path that is nearest to a point of the world.
  float FindClosestPoint(Vector3 point) const;

  std::vector<Vector3> waypoints;
  bool looped = false;
};

}  // namespace engine
