/*
 * Every draw comes down to `NextBits`, which steps the 64-bit state by a constant and scrambles
 * the result. The ranges, directions and rotations build on it, so the number and order of calls
 * decide what later calls return.
 */
#include "engine/base/random.h"

#include <random>

namespace engine {

// SplitMix64: neighbouring seeds give unrelated streams.
uint32_t RandomSource::NextBits() {
  uint64_t bits = _state += 0x9e3779b97f4a7c15;
  bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
  return (bits ^ bits >> 31) >> 32;
}

double RandomSource::NextDouble() { return NextBits() / 4294967296.0; }
// 24 bits fit a float exactly, and dividing by 2^24 - 1 lets 1 come up.
float RandomSource::Value() { return (NextBits() >> 8) / 16777215.0f; }

int RandomSource::RangeInt(int min, int max) {
  // 64 bits, as the difference can overflow an int. The cast truncates towards zero, so limits 5
  // and 2 (span -3) give 5, 4 or 3.
  const int64_t span = int64_t{max} - min;
  return static_cast<int>(min + static_cast<int64_t>(NextDouble() * span));
}

float RandomSource::RangeFloat(float min, float max) { return LerpUnclamped(min, max, Value()); }

Vector2 RandomSource::OnUnitCircle() {
  const float angle = RangeFloat(0, 2 * Pi);
  return {std::cos(angle), std::sin(angle)};
}

Vector2 RandomSource::InsideUnitCircle() {
  const Vector2 direction = OnUnitCircle();
  // The root spreads points evenly over the area: a value of 0.25 gives radius 0.5, whose circle
  // holds a quarter of it.
  return direction * std::sqrt(Value());
}

Vector3 RandomSource::OnUnitSphere() {
  const float z = RangeFloat(-1, 1);
  return Vector3(OnUnitCircle() * std::sqrt(1 - z * z), z);
}

Vector3 RandomSource::InsideUnitSphere() {
  const Vector3 direction = OnUnitSphere();
  return direction * std::cbrt(Value());
}

Quaternion RandomSource::Rotation() {
  const Quaternion facing = Quaternion::LookRotation(OnUnitSphere());
  return facing * Quaternion::AngleAxis(RangeFloat(0, 360), Vector3::Forward);
}

RandomSource& Random::Source() {
  static RandomSource source(std::random_device{}());
  return source;
}

RandomSource& Random::Cosmetic() {
  static RandomSource source(std::random_device{}());
  return source;
}

}  // namespace engine
