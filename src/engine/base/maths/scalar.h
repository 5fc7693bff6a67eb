#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180;
inline constexpr float Rad2Deg = 180 / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
/// The smallest float above zero.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

/// Unlike std::clamp this is defined for crossed limits: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }
/// 1 for zero too.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }
constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
/// Where `value` lies between the two, from 0 to 1; 0 if they are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxDelta);
/// A critically damped spring that never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
/// Wraps into 0..length, also from below.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn, in -180..180.
float DeltaAngle(float from, float to);
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Equal to about six significant digits.
bool Approximately(float a, float b);
/// Smooth noise in 0..1.
float PerlinNoise(float x, float y);

/// Halves go to the even neighbour.
float Round(float value);
double Round(double value);
/// Truncates towards zero. All these conversions saturate, and turn NaN into 0.
int ToInt(double value);
int64_t ToInt64(double value);
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

}  // namespace engine
