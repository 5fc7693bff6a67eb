#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/maths/matrix.h"

namespace engine {

/// An upright rectangle, from its lowest corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  constexpr Rect(Vector2 min, Vector2 size) : x(min.x), y(min.y), width(size.x), height(size.y) {}
  static constexpr Rect MinMax(Vector2 min, Vector2 max) { return {min, max - min}; }
  /// Of no size if they do not overlap.
  static Rect Intersection(Rect a, Rect b);
  /// The least that holds both.
  static Rect Enclosing(Rect a, Rect b) {
    return MinMax(Vector2::Min(a.Min(), b.Min()), Vector2::Max(a.Max(), b.Max()));
  }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {XMax(), YMax()}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  /// Zero where it has no size, or a negative one.
  constexpr float Area() const { return std::max(width, 0.0f) * std::max(height, 0.0f); }
  /// The lower edges are inside, the upper ones are not.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
  constexpr bool Overlaps(Rect r) const { return r.XMax() > x && r.x < XMax() && r.YMax() > y && r.y < YMax(); }
  /// Larger by `margin` on every side; a negative margin shrinks it.
  constexpr Rect Grown(float margin) const {
    return MinMax(Min() - Vector2::One * margin, Max() + Vector2::One * margin);
  }
  constexpr bool operator==(const Rect&) const = default;
};

/// The nearest place, one or two moves along the axes away, where `box` covers none of `obstacles` and stays inside
/// `area`, as a move from where it is. Zero when it covers none already, or when none such is found.
Vector2 MoveOff(Rect box, std::span<const Rect> obstacles, Rect area);

/// A half-line. Its direction is a unit vector.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward;

  Ray() = default;
  Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A box along the axes.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size / 2) {}
  static constexpr Bounds MinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, max - min}; }

  constexpr Vector3 Size() const { return extents * 2; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  /// Whether the segment from `from` to `to` passes through the box's inside.
  bool Crosses(Vector3 from, Vector3 to) const;
  Vector3 ClosestPoint(Vector3 point) const;
  float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }
  /// The box round this one after it has been transformed.
  Bounds Transformed(const Matrix4& matrix) const;
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  /// Adds to the size along every axis.
  void Expand(float amount) { extents += Vector3::One * (amount / 2); }
  bool operator==(const Bounds&) const = default;
};

/// Whether the segment from `from` to `to` passes through the triangle.
bool SegmentCrossesTriangle(const std::array<Vector3, 3>& triangle, Vector3 from, Vector3 to);

/// The points p for which Dot(normal, p) + distance is 0.
struct Plane {
  Vector3 normal = Vector3::Up;
  float distance = 0;

  Plane() = default;
  Plane(Vector3 direction, Vector3 point) : normal(direction.Normalized()), distance(-Vector3::Dot(normal, point)) {}

  float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
  /// The distance along the ray; nothing if it runs parallel or away.
  std::optional<float> Raycast(const Ray& ray) const;
};

}  // namespace engine
