/*
 * Tilts a hanging object against its motion, by a damped lean. Each `LateUpdate` turns the change
 * of position into a push, limits it, drops it if the free end would enter a collider's bounds,
 * and eases `_lean` towards the result. `Awake` must store the rest rotation first, because each
 * frame's lean starts from it.
 */
#include "engine/render/cloth.h"

#include <algorithm>

#include "engine/async/time.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kWindPerSpeed = 2.5f;
constexpr float kLargestLean = 1.5f;
constexpr float kQuickestResponse = 0.12f, kSlowestResponse = 0.6f;

}  // namespace

TORVANE_TYPE(SpringBone);
TORVANE_TYPE(Cloth);

void SpringBone::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, length, worldVelocityScale, damping, useGravity, externalAcceleration,
                          randomAcceleration, colliders);
}

void SpringBone::Awake() { _restRotation = GetTransform()->LocalRotation(); }

bool SpringBone::WouldTouch(Vector3 point) const {
  return std::ranges::any_of(colliders,
                             [&](const Ref<Collider>& body) { return body && body->GetBounds().Contains(point); });
}

void SpringBone::LateUpdate() {
  const float seconds = Time::DeltaTime();
  if (seconds <= 0) return;
  Transform& bone = *GetTransform();
  const Vector3 position = bone.Position();
  // With no last position the velocity is 0, so neither a first frame nor a jump followed by
  // `ClearTransformMotion` causes a swing.
  const Vector3 velocity = (position - std::exchange(_lastPosition, position).value_or(position)) / seconds;
  const Vector3 push = externalAcceleration + randomAcceleration * (PerlinNoise(Time::Now(), 0.5f) * 2 - 1) -
                       velocity * (worldVelocityScale * kWindPerSpeed);

  // Measured against a downward 1, a sideways lean of 1.5 is about 56 degrees.
  Vector3 wanted = Vector3::ClampMagnitude(push / (useGravity ? kGravity : 1), kLargestLean);
  if (WouldTouch(position + (Vector3::Down + wanted).Normalized() * length)) wanted = Vector3::Zero;
  const float response = Lerp(kQuickestResponse, kSlowestResponse, damping);
  _lean = Vector3::SmoothDamp(_lean, wanted, _leanVelocity, response, Infinity, seconds);
  // Back to rest first, or each frame's lean would add to the last.
  bone.SetLocalRotation(_restRotation);
  bone.SetRotation(Quaternion::FromToRotation(Vector3::Down, Vector3::Down + _lean) * bone.Rotation());
}

}  // namespace engine
