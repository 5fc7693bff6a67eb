/*
 * Defines the scalar helpers for eased and limited motion, wrapping, angles in degrees, noise and
 * conversion to integers. The angle functions rest on Repeat, which brings a difference into one
 * full turn. The integer conversions round first where they need to and then end in Saturate, so
 * its limits hold for them all.
 */
#include "engine/base/maths/scalar.h"

#include <algorithm>
#include <glm/gtc/noise.hpp>

#include "engine/base/maths/vector.h"

namespace engine {
namespace {

template <class Integer>
Integer Saturate(double value) {
  using Limits = std::numeric_limits<Integer>;
  // Tested first, since NaN fails both comparisons below and would reach the cast.
  if (std::isnan(value)) return 0;
  // As a double the int64_t maximum rounds up to 2^63, so `>=` also stops that value, which the
  // cast could not hold.
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  return static_cast<Integer>(value);
}

}  // namespace

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxDelta) {
  return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  Vector3 speed(velocity, 0, 0);
  const Vector3 result = Vector3::SmoothDamp({current, 0, 0}, {target, 0, 0}, speed, smoothTime, maxSpeed, deltaTime);
  velocity = speed.x;
  return result.x;
}

// -30 over 360 gives 330; the clamp catches what rounding puts just outside.
float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0, length); }

float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2) - length); }

float DeltaAngle(float from, float to) {
  const float delta = Repeat(to - from, 360);
  // 350 to 10 wraps to 20; 10 to 350 wraps to 340 and becomes -20.
  return delta > 180 ? delta - 360 : delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Heads for `current + delta`, so the result may leave 0..360: 350 towards 10 by 15 gives 365.
  return std::abs(delta) < maxDelta ? target : MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
  // The tiny floor makes two zeros equal, as their difference is not below a limit of 0.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8);
}

float PerlinNoise(float x, float y) { return Clamp01(0.5f + 0.5f * glm::perlin(glm::vec2(x, y))); }

float Round(float value) { return std::nearbyint(value); }
double Round(double value) { return std::nearbyint(value); }

int ToInt(double value) { return Saturate<int>(value); }
int64_t ToInt64(double value) { return Saturate<int64_t>(value); }
int RoundToInt(double value) { return ToInt(Round(value)); }
int FloorToInt(double value) { return ToInt(std::floor(value)); }
int CeilToInt(double value) { return ToInt(std::ceil(value)); }

}  // namespace engine
