#include "engine/base/maths/geometry.h"

#include <algorithm>
#include <array>

namespace engine {

Rect Rect::Intersection(Rect a, Rect b) {
  const Vector2 min = Vector2::Max(a.Min(), b.Min());
  return MinMax(min, Vector2::Max(min, Vector2::Min(a.Max(), b.Max())));
}

namespace {

// Past the edge of the one that it is moved off, so that rounding never leaves the two touching.
constexpr float kClearance = 0.5f;
// Two obstacles side by side, such as a row of buttons, take two moves to leave.
constexpr int kRounds = 2;

/// The four moves that take `moved` just off each side of `obstacle`.
std::array<Vector2, 4> WaysOff(Rect moved, Rect obstacle) {
  return {Vector2{obstacle.x - moved.XMax() - kClearance, 0}, Vector2{obstacle.XMax() - moved.x + kClearance, 0},
          Vector2{0, obstacle.y - moved.YMax() - kClearance}, Vector2{0, obstacle.YMax() - moved.y + kClearance}};
}

}  // namespace

Vector2 MoveOff(Rect box, std::span<const Rect> obstacles, Rect area) {
  const auto at = [&](Vector2 move) { return Rect(box.Min() + move, box.Size()); };
  const auto inside = [&](Rect moved) {
    return moved.x >= area.x && moved.XMax() <= area.XMax() && moved.y >= area.y && moved.YMax() <= area.YMax();
  };
  const auto covers = [&](Rect moved) {
    return std::ranges::any_of(obstacles, [&](const Rect& obstacle) { return obstacle.Overlaps(moved); });
  };
  if (!covers(box)) return Vector2::Zero;

  // Off each side of each obstacle that it covers, then again off each from every place that still covers one. The
  // nearest place that covers none wins.
  std::optional<Vector2> nearest;
  // Tries the ways off each obstacle that the box covers once moved by `from`, and keeps those that still cover one.
  const auto tryWaysOff = [&](Vector2 from, std::vector<Vector2>& stillCovering) {
    const Rect moved = at(from);
    for (const Rect& obstacle : obstacles) {
      if (!obstacle.Overlaps(moved)) continue;
      for (const Vector2 way : WaysOff(moved, obstacle)) {
        const Vector2 move = from + way;
        if (!inside(at(move))) continue;
        if (covers(at(move))) {
          stillCovering.push_back(move);
        } else if (!nearest || move.SqrMagnitude() < nearest->SqrMagnitude()) {
          nearest = move;
        }
      }
    }
  };
  std::vector<Vector2> moves{Vector2::Zero};
  for (int round = 0; round < kRounds; ++round) {
    std::vector<Vector2> next;
    for (const Vector2 from : moves) tryWaysOff(from, next);
    moves = std::move(next);
  }
  return nearest.value_or(Vector2::Zero);
}

bool Bounds::Contains(Vector3 point) const { return Intersects({point, Vector3::Zero}); }

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 gap = Vector3::Abs(center - other.center) - extents - other.extents;
  return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

bool Bounds::Crosses(Vector3 from, Vector3 to) const {
  float enter = 0, leave = 1;
  const Vector3 min = Min(), max = Max(), delta = to - from;
  for (int axis = 0; axis < 3; ++axis) {
    if (delta[axis] == 0) {
      if (from[axis] <= min[axis] || from[axis] >= max[axis]) return false;
      continue;
    }
    float near = (min[axis] - from[axis]) / delta[axis], far = (max[axis] - from[axis]) / delta[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter >= leave) return false;
  }
  return true;
}

bool SegmentCrossesTriangle(const std::array<Vector3, 3>& triangle, Vector3 from, Vector3 to) {
  const Vector3 delta = to - from, one = triangle[1] - triangle[0], two = triangle[2] - triangle[0];
  const Vector3 across = Vector3::Cross(delta, two);
  const float facing = Vector3::Dot(one, across);
  // So near nothing, the segment runs along the triangle's plane, and through none of its inside.
  constexpr float kAlongThePlane = 1e-8f;
  if (std::abs(facing) < kAlongThePlane) return false;
  const Vector3 offset = from - triangle[0];
  const float u = Vector3::Dot(offset, across) / facing;
  if (u < 0 || u > 1) return false;
  const Vector3 up = Vector3::Cross(offset, one);
  const float v = Vector3::Dot(delta, up) / facing;
  if (v < 0 || u + v > 1) return false;
  const float along = Vector3::Dot(two, up) / facing;
  return along > 0 && along < 1;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const { return Vector3::Max(Min(), Vector3::Min(Max(), point)); }

Bounds Bounds::Transformed(const Matrix4& matrix) const {
  Vector3 reach;
  for (int axis = 0; axis < 3; ++axis) reach += Vector3::Abs(matrix.columns[axis].XYZ() * extents[axis]);
  return {matrix.MultiplyPoint(center), reach * 2};
}

void Bounds::Encapsulate(Vector3 point) { *this = MinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  *this = MinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
  const float approach = Vector3::Dot(ray.direction, normal);
  // So near nothing, the ray runs parallel to the plane.
  constexpr float kParallel = 1e-7f;
  if (std::abs(approach) < kParallel) return std::nullopt;
  const float along = -GetDistanceToPoint(ray.origin) / approach;
  return along >= 0 ? std::optional(along) : std::nullopt;
}

}  // namespace engine
