#pragma once

#include "engine/base/maths/vector.h"

namespace engine {

/// A rotation. `a * b` turns by `b` first; a positive angle about Y turns forward towards right.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  static const Quaternion Identity;

  /// Turns about Z, then X, then Y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
  static Quaternion AngleAxis(float angle, Vector3 axis);
  /// Identity for a zero `forward`.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up);
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion Lerp(Quaternion from, Quaternion to, float t);
  static Quaternion Slerp(Quaternion from, Quaternion to, float t);
  static Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  /// Each in 0..360.
  Vector3 EulerAngles() const;
  Quaternion Normalized() const;

  // Inline, since every world pose that is worked out again takes a product, and in the same order of terms as the
  // maths library, so that its results are the same to the bit.
  constexpr Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  constexpr Vector3 operator*(Vector3 v) const {
    const Vector3 axis(x, y, z);
    const Vector3 twice = 2 * Vector3::Cross(axis, v);
    return v + twice * w + Vector3::Cross(axis, twice);
  }
  Quaternion& operator*=(Quaternion other) { return *this = *this * other; }
  /// The same rotation, to within about a sixth of a degree.
  bool operator==(Quaternion other) const { return std::abs(Dot(*this, other)) > 0.999999f; }
};

inline constexpr Quaternion Quaternion::Identity{};

}  // namespace engine
