/*
 * Evaluates a Catmull-Rom curve through waypoints and searches it for the position nearest to a
 * point. The search calls the evaluation and so compares in world space.
 */
#include "engine/animation/spline_path.h"

#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

constexpr int kSamplesPerSegment = 8;
constexpr int kRefinements = 12;

}  // namespace

TORVANE_TYPE(SplinePath);

void SplinePath::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, waypoints, looped);
}

// Four waypoints end at 3 when open and at 4 when looped, the last segment leading back to
// waypoint 0. The empty case comes first because the size is unsigned and 0 - 1 would wrap.
float SplinePath::MaxPosition() const { return waypoints.empty() ? 0 : waypoints.size() - (looped ? 0 : 1); }

Vector3 SplinePath::EvaluatePosition(float position) const {
  if (waypoints.empty()) return GetTransform()->Position();
  const int count = static_cast<int>(waypoints.size());
  position = looped ? Repeat(position, MaxPosition()) : Clamp(position, 0, MaxPosition());
  const int segment = FloorToInt(position);
  const auto at = [&](int offset) {
    // Of four looped waypoints, offset -1 from segment 0 gives (0 - 1 + 4) % 4 = 3; an open path
    // repeats its end waypoint instead.
    return waypoints[looped ? (segment + offset + count) % count : std::clamp(segment + offset, 0, count - 1)];
  };

  // Catmull-Rom.
  const float t = position - segment;
  const Vector3 a = at(-1), b = at(0), c = at(1), d = at(2);
  return GetTransform()->TransformPoint(b + (c - a + (2 * a - 5 * b + 4 * c - d + (3 * (b - c) + d - a) * t) * t) *
                                                (t / 2));
}

float SplinePath::FindClosestPoint(Vector3 point) const {
  float best = 0, bestDistance = Infinity;
  const auto consider = [&](float position) {
    const float distance = (EvaluatePosition(position) - point).SqrMagnitude();
    if (distance >= bestDistance) return;
    best = position;
    bestDistance = distance;
  };

  float step = 1.f / kSamplesPerSegment;
  for (int i = 0; i <= MaxPosition() * kSamplesPerSegment; ++i) consider(i * step);
  for (int i = 0; i < kRefinements; ++i) {
    step /= 2;
    for (const float position : {best - step, best + step}) consider(position);
  }
  // A refining step may have tried a position just past an end, where evaluation wraps or clamps,
  // so the result is brought back into range likewise.
  return looped && !waypoints.empty() ? Repeat(best, MaxPosition()) : Clamp(best, 0, MaxPosition());
}

}  // namespace engine
