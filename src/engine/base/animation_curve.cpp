/*
 * Builds curves from points and samples them. `Polyline` adds its keys through `AddKey`, which
 * keeps them in the time order that the search in `Evaluate` relies on. `Evaluate` wraps the time,
 * finds the keys on either side of it, from the remembered segment or by binary search, and lets
 * `Between` blend them.
 */
#include "engine/base/animation_curve.h"

#include <algorithm>

namespace engine {
namespace {

// A cubic Hermite blend: an eased mix of the values, corrected by the slopes. From (0, 0) to (2,
// 4) with both slopes 2, time 0.5 gives 0.625 + 0.375 = 1. `Evaluate` passes only keys with
// `from.time <= time < to.time`, so `span` is above zero.
float Between(const Keyframe& from, const Keyframe& to, float time) {
  if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
  const float span = to.time - from.time;
  const float t = (time - from.time) / span, rest = 1 - t;
  return LerpUnclamped(from.value, to.value, t * t * (3 - 2 * t)) +
         span * t * rest * (rest * from.outTangent - t * to.inTangent);
}

}  // namespace

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
  return EaseInOut(startTime, value, endTime, value);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
  return Polyline({{startTime, startValue}, {endTime, endValue}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  return {{startTime, startValue}, {endTime, endValue}};
}

AnimationCurve AnimationCurve::Polyline(const std::vector<Vector2>& points) {
  AnimationCurve curve;
  for (Vector2 point : points) curve.AddKey({point.x, point.y});
  for (size_t i = 1; i < curve.keys.size(); ++i) {
    Keyframe &from = curve.keys[i - 1], &to = curve.keys[i];
    // Points that share a time have no slope to divide out; they make a jump, and the later one's
    // value counts at that time.
    if (to.time > from.time) from.outTangent = to.inTangent = (to.value - from.value) / (to.time - from.time);
  }
  return curve;
}

AnimationCurve AnimationCurve::Smooth(const std::vector<Vector2>& points) {
  AnimationCurve curve = Polyline(points);
  for (size_t i = 1; i + 1 < curve.keys.size(); ++i) {
    Keyframe& key = curve.keys[i];
    const float product = key.inTangent * key.outTangent;
    // The harmonic mean, which leans towards the gentler slope: 1 and 3 give 1.5. The test for a
    // positive product also keeps the divisor from being zero.
    key.inTangent = key.outTangent = product > 0 ? 2 * product / (key.inTangent + key.outTangent) : 0;
  }
  return curve;
}

float AnimationCurve::Evaluate(float time) const {
  int segment = -1;
  return Evaluate(time, segment);
}

float AnimationCurve::Evaluate(float time, int& segment) const {
  // Must come before `Wrap`, which reads the first and last keys.
  if (keys.empty()) return 0;
  time = Wrap(time);
  const bool within =
      segment >= 0 && segment + 1 < Length() && keys[segment].time <= time && time < keys[segment + 1].time;
  if (!within) {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    // Outside the keys the end values hold, and `segment` stays as it was.
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    segment = static_cast<int>(next - keys.begin()) - 1;
  }
  return Between(keys[segment], keys[segment + 1], time);
}

float AnimationCurve::Wrap(float time) const {
  const float start = keys.front().time, span = keys.back().time - start;
  // A single key, or keys all at one time, leave no span to wrap into.
  if (wrapMode == WrapMode::Clamp || !(span > 0)) return time;
  return start + (wrapMode == WrapMode::Loop ? Repeat(time - start, span) : PingPong(time - start, span));
}

// Goes after the keys of the same time, so equal times keep the order in which they were added.
void AnimationCurve::AddKey(Keyframe key) {
  keys.insert(std::ranges::upper_bound(keys, key.time, {}, &Keyframe::time), key);
}

}  // namespace engine
