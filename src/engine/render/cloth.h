#pragma once

#include <optional>

#include "engine/physics/collider.h"

namespace engine {

/// Lets a hanging thing, such as a cloak or a tassel, swing from its object's origin as whatever carries it moves. The
/// whole object turns; there is no simulation of its surface.
class SpringBone : public Component {
 public:
  void Describe(Archive& archive) override;
  /// Forgets the motion so far, after a jump in position.
  void ClearTransformMotion() { _lastPosition.reset(); }

  /// From the origin to the free end.
  float length = 1;
  /// How much of the carrier's speed is felt as wind.
  float worldVelocityScale = 0.5f;
  float damping = 0;
  bool useGravity = true;
  Vector3 externalAcceleration;
  Vector3 randomAcceleration;
  /// The free end stays out of these.
  std::vector<Ref<Collider>> colliders;

 protected:
  void Awake() override;
  void OnEnable() override { ClearTransformMotion(); }

 private:
  void LateUpdate() override;
  bool WouldTouch(Vector3 point) const;

  Quaternion _restRotation;
  std::optional<Vector3> _lastPosition;
  Vector3 _lean;
  Vector3 _leanVelocity;
};

/// A spring bone that also keeps the finer settings which items store for their cloth. They have no effect on it.
class Cloth : public SpringBone {
 public:
  float stretchingStiffness = 1;
  float bendingStiffness = 0;
  bool useTethers = true;
  float worldAccelerationScale = 1;
  float friction = 0.5f;
  float collisionMassScale = 0;
  bool useContinuousCollision = true;
  float solverFrequency = 120;
  float sleepThreshold = 0.1f;
};

}  // namespace engine
