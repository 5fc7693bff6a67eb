/*
 * Declares the small value types for points, directions, grid cells and shader values, with their
 * arithmetic inline and the longer functions left to the source file. They are passed and returned
 * by value, and functions return new vectors, apart from the compound assignments, the writable
 * index and the velocity that SmoothDamp updates. The float vectors of two and three parts compare
 * with a tolerance, while Vector4 and the integer cells compare exactly. Text goes through
 * ToString, on which the fmt formatters at the end are built, and a hash lets Vector2Int be a key
 * in unordered containers.
 */
#pragma once

#include <fmt/format.h>

#include "engine/base/maths/scalar.h"

namespace engine {

// Vector2 names it as a return type before it is defined.
struct Vector3;

/// A point or direction in the plane. `==` allows a distance of 1e-5.
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}
  // Only declared here, since a class cannot hold a constexpr member of its own type while it is
  // incomplete; the values follow the class.
  static const Vector2 Zero, One, Up, Down, Left, Right;

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const;
  // Follows the rule of Vector3: Zero for a length of up to 1e-5.
  Vector2 Normalized() const;
  /// (x, y, 0).
  constexpr Vector3 ToVector3() const;
  /// Laid on the ground: (x, 0, y).
  constexpr Vector3 ToXZ() const;
  // 0 is x, and every other index gives y, with no check of the range.
  float& operator[](int axis) { return axis == 0 ? x : y; }
  float operator[](int axis) const { return axis == 0 ? x : y; }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static float Distance(Vector2 a, Vector2 b);
  // In degrees and without a sign, 0..180.
  static float Angle(Vector2 from, Vector2 to);
  /// Positive anticlockwise.
  static float SignedAngle(Vector2 from, Vector2 to);
  // `t` is held to 0..1, whereas LerpUnclamped goes on beyond the ends: from 0 to 10 at 1.5 it
  // gives 15.
  static Vector2 Lerp(Vector2 from, Vector2 to, float t);
  static Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t);
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
  // `velocity` is state that the caller keeps for each moving value and hands back at the next
  // step; starting it at zero means starting from rest.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  // `normal` must have length 1.
  static Vector2 Reflect(Vector2 direction, Vector2 normal);
  // Part by part, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
  static Vector2 Min(Vector2 a, Vector2 b);
  static Vector2 Max(Vector2 a, Vector2 b);

  constexpr Vector2 operator-() const { return {-x, -y}; }
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  // Multiplies part by part, the same as Scale; Dot is the scalar product. Vector3 has no such
  // operator, only Scale.
  friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
  friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
  constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
  constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }
  // Not transitive: 0 equals 0.8e-5 and that equals 1.6e-5, but the ends differ. This makes it
  // unfit for matching hashed keys.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

// Inline, so that every source file that includes this shares one definition.
inline constexpr Vector2 Vector2::Zero{0, 0}, Vector2::One{1, 1}, Vector2::Up{0, 1}, Vector2::Down{0, -1},
    Vector2::Left{-1, 0}, Vector2::Right{1, 0};

/// A point or direction in space. `==` allows a distance of 1e-5.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
  // Explicit, so that a plane vector does not turn into one in space unnoticed, with x and y kept
  // where ToXZ might be meant.
  constexpr explicit Vector3(Vector2 v, float z = 0) : x(v.x), y(v.y), z(z) {}
  // X points right, Y up and Z forward.
  static const Vector3 Zero, One, Up, Down, Left, Right, Forward, Back;

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const;
  /// Zero for a vector no longer than 1e-5.
  Vector3 Normalized() const;
  constexpr Vector2 XY() const { return {x, y}; }
  // Undoes ToXZ: z lands in y, so (1, 2, 3) gives (1, 3).
  constexpr Vector2 XZ() const { return {x, z}; }
  // Returns a changed copy; the vector itself stays as it is.
  constexpr Vector3 WithX(float value) const { return {value, y, z}; }
  constexpr Vector3 WithY(float value) const { return {x, value, z}; }
  constexpr Vector3 WithZ(float value) const { return {x, y, value}; }
  // Lets loops run over the axes 0, 1 and 2; every index other than 0 and 1 gives z.
  float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Right with Up gives Forward; swapping the two turns the sign. Parallel vectors give zero,
  // which callers must expect before they use the result as an axis.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b);
  /// 0..180; 0 if either is zero.
  static float Angle(Vector3 from, Vector3 to);
  /// Positive in the direction that Quaternion::AngleAxis turns about `axis`.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 Lerp(Vector3 from, Vector3 to, float t);
  static Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t);
  /// Turns the direction and blends the length.
  static Vector3 Slerp(Vector3 from, Vector3 to, float t);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
  // The turn is limited in radians, although Angle answers in degrees; the length changes by its
  // own limit at the same time.
  static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitudeDelta);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
  // Shorter vectors come back unchanged.
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  static Vector3 Reflect(Vector3 direction, Vector3 normal);
  // `onto` need not have length 1; a zero one gives Zero, so ProjectOnPlane with a zero normal
  // returns `v` itself.
  static Vector3 Project(Vector3 v, Vector3 onto);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
  /// Some unit vector at right angles to `v`.
  static Vector3 AnyPerpendicular(Vector3 v);
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 Max(Vector3 a, Vector3 b);
  static Vector3 Abs(Vector3 v);

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
  friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
  constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
  constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr Vector3& operator/=(float s) { return *this = *this / s; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

inline constexpr Vector3 Vector3::Zero{0, 0, 0}, Vector3::One{1, 1, 1}, Vector3::Up{0, 1, 0}, Vector3::Down{0, -1, 0},
    Vector3::Left{-1, 0, 0}, Vector3::Right{1, 0, 0}, Vector3::Forward{0, 0, 1}, Vector3::Back{0, 0, -1};

// Defined here rather than in the class, because the bodies need Vector3 to be complete.
constexpr Vector3 Vector2::ToVector3() const { return {x, y, 0}; }
constexpr Vector3 Vector2::ToXZ() const { return {x, 0, y}; }

/// Four floats: a shader value or a homogeneous point.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  // As a homogeneous point `w` is 1; with 0 a matrix's translation has no effect, as suits a
  // direction.
  constexpr Vector4(Vector3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}
  static const Vector4 Zero, One;

  // Drops `w` without dividing by it, so after a perspective projection the caller has to divide.
  constexpr Vector3 XYZ() const { return {x, y, z}; }
  static constexpr Vector4 Lerp(Vector4 from, Vector4 to, float t) { return from + (to - from) * Clamp01(t); }

  constexpr Vector4 operator+(Vector4 v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
  constexpr Vector4 operator-(Vector4 v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  // Exact, part by part, unlike the tolerant `==` of Vector2 and Vector3.
  constexpr bool operator==(const Vector4&) const = default;
};

inline constexpr Vector4 Vector4::Zero{0, 0, 0, 0}, Vector4::One{1, 1, 1, 1};

/// A cell of a grid or a size in pixels.
struct Vector2Int {
  int x = 0, y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x, int y) : x(x), y(y) {}
  static const Vector2Int Zero, One, Up, Down, Left, Right;

  // The sum must fit an int: along one axis 46340 is the largest that does. Magnitude squares
  // floats instead and is free of this limit.
  constexpr int SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return ToVector2().Magnitude(); }
  constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
  static float Distance(Vector2Int a, Vector2Int b) { return (a - b).Magnitude(); }
  // Halves go to the even neighbour, so (0.5, 1.5) gives (0, 2). The `engine::` is needed because
  // the member hides the function for numbers.
  static Vector2Int RoundToInt(Vector2 v) { return {engine::RoundToInt(v.x), engine::RoundToInt(v.y)}; }
  // Rounds down below zero too, so that -0.5 falls in cell -1 and cells stay equally wide across
  // the origin.
  static Vector2Int FloorToInt(Vector2 v) { return {engine::FloorToInt(v.x), engine::FloorToInt(v.y)}; }

  constexpr Vector2Int operator-() const { return {-x, -y}; }
  constexpr Vector2Int operator+(Vector2Int v) const { return {x + v.x, y + v.y}; }
  constexpr Vector2Int operator-(Vector2Int v) const { return {x - v.x, y - v.y}; }
  constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
  // Truncates towards zero, so -3 / 2 is -1 where FloorToInt of -1.5 is -2; `s` must not be 0.
  constexpr Vector2Int operator/(int s) const { return {x / s, y / s}; }
  constexpr Vector2Int& operator+=(Vector2Int v) { return *this = *this + v; }
  constexpr Vector2Int& operator-=(Vector2Int v) { return *this = *this - v; }
  // Orders by x, then by y, and also supplies the exact `==` that the hash below relies on.
  constexpr auto operator<=>(const Vector2Int&) const = default;
};

inline constexpr Vector2Int Vector2Int::Zero{0, 0}, Vector2Int::One{1, 1}, Vector2Int::Up{0, 1},
    Vector2Int::Down{0, -1}, Vector2Int::Left{-1, 0}, Vector2Int::Right{1, 0};

/// A cell of a grid that has height.
struct Vector3Int {
  // Without constructors of its own, so it is filled with braces: {1, 2, 3}.
  int x = 0, y = 0, z = 0;

  constexpr Vector3 ToVector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
  constexpr Vector3Int operator+(Vector3Int v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr Vector3Int operator-(Vector3Int v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr auto operator<=>(const Vector3Int&) const = default;
};

/// "(1.00, 2.00)". fmt formats vectors the same way.
std::string ToString(Vector2 v);
std::string ToString(Vector3 v);
std::string ToString(Vector2Int v);
std::ostream& operator<<(std::ostream& stream, Vector2 v);
std::ostream& operator<<(std::ostream& stream, Vector3 v);
std::ostream& operator<<(std::ostream& stream, Vector2Int v);

// Formats the finished text as one string, so a width or alignment in the format applies to the
// whole vector and not to each number.
template <class Vector>
struct VectorFormatter : fmt::formatter<fmt::string_view> {
  auto format(Vector v, fmt::format_context& context) const {
    return fmt::formatter<fmt::string_view>::format(ToString(v), context);
  }
};

}  // namespace engine

// Outside `engine`, because a template may only be specialised from a namespace that encloses its
// own.
template <>
struct fmt::formatter<engine::Vector2> : engine::VectorFormatter<engine::Vector2> {};
template <>
struct fmt::formatter<engine::Vector3> : engine::VectorFormatter<engine::Vector3> {};
template <>
struct fmt::formatter<engine::Vector2Int> : engine::VectorFormatter<engine::Vector2Int> {};

template <>
struct std::hash<engine::Vector2Int> {
  // Packs x above y, so with a 64-bit size_t different cells have different hashes. The cast of y
  // to 32 unsigned bits keeps a negative y from spreading its sign over x: (1, -1) gives
  // 0x1FFFFFFFF.
  size_t operator()(engine::Vector2Int v) const { return static_cast<size_t>(v.x) << 32 ^ static_cast<uint32_t>(v.y); }
};
