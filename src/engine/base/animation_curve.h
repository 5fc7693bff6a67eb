#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/maths/vector.h"

namespace engine {

/// A point of a curve, with the slopes on its two sides. An infinite slope holds the value until the next key.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  bool operator==(const Keyframe&) const = default;
};

enum class WrapMode { Clamp, Loop, PingPong };

/// A number that varies with another: cubic pieces between keys. With no keys it is 0 everywhere.
struct AnimationCurve {
  /// In order of time.
  std::vector<Keyframe> keys;
  WrapMode wrapMode = WrapMode::Clamp;

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys) : keys(keys) {}
  static AnimationCurve Constant(float startTime, float endTime, float value);
  static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
  static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
  /// Straight lines through (time, value) points.
  static AnimationCurve Polyline(const std::vector<Vector2>& points);
  /// A smooth line through (time, value) points, level at its peaks and dips.
  static AnimationCurve Smooth(const std::vector<Vector2>& points);

  float Evaluate(float time) const;
  /// The same, for one who asks again and again at times close together: `segment` remembers between which keys the
  /// last time fell (any number will do at first), and is kept up to date.
  float Evaluate(float time, int& segment) const;
  void AddKey(Keyframe key);
  int Length() const { return static_cast<int>(keys.size()); }
  /// The time of the last key.
  float Duration() const { return keys.empty() ? 0 : keys.back().time; }
  bool operator==(const AnimationCurve&) const = default;

 private:
  /// Into the span of the keys, for the wrapping modes.
  float Wrap(float time) const;
};

}  // namespace engine
