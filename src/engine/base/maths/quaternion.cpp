#include "engine/base/maths/quaternion.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

glm::quat ToGlm(Quaternion q) { return {q.w, q.x, q.y, q.z}; }
glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

/// Rounding noise just below zero reads as 0, not as 360.
float PositiveDegrees(double radians) {
  const auto degrees = static_cast<float>(glm::degrees(radians));
  return degrees < -1e-3f ? degrees + 360 : std::max(degrees, 0.0f);
}

/// A turn about a unit axis. The sine and cosine come from one call, which gives both exactly as their own would: each
/// animated bone's pose turns about three axes on every frame.
Quaternion TurnAbout(Vector3 axis, float angle) {
  if (angle == 0) return Quaternion::Identity;
  float sine, cosine;
  sincosf(angle * Deg2Rad * 0.5f, &sine, &cosine);
  return {axis.x * sine, axis.y * sine, axis.z * sine, cosine};
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  return TurnAbout(Vector3::Up, y) * TurnAbout(Vector3::Right, x) * TurnAbout(Vector3::Forward, z);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  if (angle == 0) return Identity;
  axis = axis.Normalized();
  return axis == Vector3::Zero ? Identity : TurnAbout(axis, angle);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  forward = forward.Normalized();
  if (forward == Vector3::Zero) return Identity;
  const Vector3 right = Vector3::Cross(up, forward).Normalized();
  if (right == Vector3::Zero) return FromToRotation(Vector3::Forward, forward);
  return FromGlm(glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(Vector3::Cross(forward, right)), ToGlm(forward))));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 axis = Vector3::Cross(from.Normalized(), to.Normalized());
  return AngleAxis(Vector3::Angle(from, to), axis == Vector3::Zero ? Vector3::AnyPerpendicular(from) : axis);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  return a == b ? 0 : std::acos(std::abs(Dot(a, b))) * 2 * Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion from, Quaternion to, float t) {
  t = Clamp01(t);
  return FromGlm(ToGlm(from) * (1 - t) + ToGlm(to) * (t * Sign(Dot(from, to)))).Normalized();
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t) { return SlerpUnclamped(from, to, Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion from, Quaternion to, float t) {
  return FromGlm(glm::slerp(ToGlm(from), ToGlm(to), t)).Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  return angle == 0 || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

Vector3 Quaternion::EulerAngles() const {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
  const double sinPitch = -m[2][1];
  // Looking straight up or down, yaw and roll are the same turn: call it all yaw.
  if (std::abs(sinPitch) > 0.9999999) {
    return {sinPitch > 0 ? 90.0f : 270.0f, PositiveDegrees(std::atan2(-m[0][2], m[0][0])), 0};
  }
  return {PositiveDegrees(std::asin(sinPitch)), PositiveDegrees(std::atan2(m[2][0], m[2][2])),
          PositiveDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quaternion Quaternion::Normalized() const { return FromGlm(glm::normalize(ToGlm(*this))); }

}  // namespace engine
