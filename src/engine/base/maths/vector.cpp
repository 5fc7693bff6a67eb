/*
 * Works out lengths, angles, blends, limited motion, projections and text for the vectors. Many of
 * the Vector2 functions widen to z = 0, call their Vector3 namesake and drop z again, so a change
 * to a rule there reaches the plane too, and SmoothDamp for plain floats as well. Slerp rests on
 * RotateTowards, which turns by a quaternion. Lengths near zero are tested before a division that
 * needs a direction.
 */
#include "engine/base/maths/vector.h"

#include <algorithm>
#include <ostream>

#include "engine/base/maths/quaternion.h"

namespace engine {
namespace {

// Up to this length a vector counts as having no direction; it is the same distance that `==`
// forgives.
constexpr float kShortestDirection = 1e-5f;

}  // namespace

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }
Vector2 Vector2::Normalized() const { return ToVector3().Normalized().XY(); }
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
float Vector2::Angle(Vector2 from, Vector2 to) { return Vector3::Angle(Vector3(from), Vector3(to)); }
// The sign is that of the cross product's z: (1, 0) to (0, 1) gives +90. Exactly opposite vectors
// give +180, as Sign(0) is 1.
float Vector2::SignedAngle(Vector2 from, Vector2 to) { return Angle(from, to) * Sign(from.x * to.y - from.y * to.x); }
Vector2 Vector2::Lerp(Vector2 from, Vector2 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
Vector2 Vector2::LerpUnclamped(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
  return Vector3::MoveTowards(Vector3(current), Vector3(target), maxDistance).XY();
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  Vector3 speed(velocity);
  const Vector3 result = Vector3::SmoothDamp(Vector3(current), Vector3(target), speed, smoothTime, maxSpeed, deltaTime);
  velocity = speed.XY();
  return result.XY();
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  return Vector3::ClampMagnitude(Vector3(v), maxLength).XY();
}

// `normal` must have length 1: (1, -1) off (0, 1) has a dot product of -1 and becomes (1, 1).
Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) { return direction - 2 * Dot(direction, normal) * normal; }
Vector2 Vector2::Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2 Vector2::Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
  const float length = Magnitude();
  return length > kShortestDirection ? *this / length : Zero;
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  // Rounding can push the cosine of parallel vectors just past 1, where acos would give NaN.
  return lengths < 1e-15f ? 0 : std::acos(Clamp(Dot(from, to) / lengths, -1, 1)) * Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Lerp(Vector3 from, Vector3 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
Vector3 Vector3::LerpUnclamped(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }

Vector3 Vector3::Slerp(Vector3 from, Vector3 to, float t) {
  t = Clamp01(t);
  // Passes the share `t` of the whole turn and of the whole change in length as limits: lengths 2
  // and 4 at 90 degrees, halfway, give 45 degrees and length 3.
  return RotateTowards(from, to, Angle(from, to) * Deg2Rad * t, std::abs(to.Magnitude() - from.Magnitude()) * t);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const Vector3 way = target - current;
  const float distance = way.Magnitude();
  // A negative `maxDistance` steps away from the target; the test for 0 then still keeps the
  // division from 0 / 0.
  return distance == 0 || distance <= maxDistance ? target : current + way / distance * maxDistance;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitudeDelta) {
  const Vector3 from = current.Normalized(), to = target.Normalized();
  // Without a direction at one end there is nothing to turn, so the vector moves in a straight
  // line.
  if (from == Zero || to == Zero) return MoveTowards(current, target, maxMagnitudeDelta);
  // Qualified, because the member MoveTowards hides the one for floats.
  const float length = engine::MoveTowards(current.Magnitude(), target.Magnitude(), maxMagnitudeDelta);
  if (Angle(from, to) <= maxRadians * Rad2Deg) return to * length;
  const Vector3 axis = Cross(from, to);
  // Opposite directions have no cross product to turn about, so some perpendicular serves.
  // AngleAxis takes degrees.
  return Quaternion::AngleAxis(maxRadians * Rad2Deg, axis == Zero ? AnyPerpendicular(from) : axis) * from * length;
}

// One step of the exact solution for a critically damped spring, not a sum of small steps, so it
// stays stable for a long `deltaTime`. `velocity` carries the motion from one call to the next; a
// `deltaTime` of 0 leaves it and the position as they were.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  // Keeps the stiffness finite for a time of 0.
  smoothTime = std::max(smoothTime, 1e-4f);
  const float stiffness = 2 / smoothTime;
  const float decay = std::exp(-stiffness * deltaTime);
  // The speed limit works by shortening the lag: 10 a second over 0.5 seconds lets the spring feel
  // at most 5. Infinity leaves the lag whole.
  const Vector3 offset = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 drift = (velocity + offset * stiffness) * deltaTime;
  // Only after `drift`, which needs the old velocity.
  velocity = (velocity - drift * stiffness) * decay;
  const Vector3 result = current - offset + (offset + drift) * decay;
  // A positive product means the step went past the target: from 0 to 10 a result of 11 gives 10 *
  // 1, so it stops at 10.
  if (Dot(target - current, result - target) <= 0) return result;
  velocity = Zero;
  return target;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  return v.SqrMagnitude() > maxLength * maxLength ? v / v.Magnitude() * maxLength : v;
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) { return direction - 2 * Dot(direction, normal) * normal; }

Vector3 Vector3::Project(Vector3 v, Vector3 onto) {
  const float square = onto.SqrMagnitude();
  // `onto` may have any length, as its square is divided out: (3, 4, 0) onto (2, 0, 0) is 6 / 4 of
  // it, (3, 0, 0). Epsilon being the smallest float, the test holds only for a square of 0.
  return square < Epsilon ? Zero : onto * (Dot(v, onto) / square);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 normal) { return v - Project(v, normal); }

Vector3 Vector3::AnyPerpendicular(Vector3 v) {
  // What is left of Up without its part along `v`; nothing is left if `v` is vertical, and then
  // Right is perpendicular. A zero `v` gives Up.
  const Vector3 upright = ProjectOnPlane(Up, v).Normalized();
  return upright == Zero ? Right : upright;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
Vector3 Vector3::Abs(Vector3 v) { return Max(v, -v); }

// Two decimals for reading; the stream operators for float vectors print the digits in full,
// 0.3333 rather than 0.33.
std::string ToString(Vector2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
std::string ToString(Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
std::string ToString(Vector2Int v) { return fmt::format("({}, {})", v.x, v.y); }
std::ostream& operator<<(std::ostream& stream, Vector2 v) { return stream << fmt::format("({}, {})", v.x, v.y); }

std::ostream& operator<<(std::ostream& stream, Vector3 v) {
  return stream << fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

std::ostream& operator<<(std::ostream& stream, Vector2Int v) { return stream << ToString(v); }

}  // namespace engine
