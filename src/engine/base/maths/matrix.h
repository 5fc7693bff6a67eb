#pragma once

#include "engine/base/maths/quaternion.h"

namespace engine {

/// A 4×4 transformation, stored by columns as OpenGL takes it. `a * b` applies `b` first.
struct Matrix4 {
  Vector4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static const Matrix4 Identity;
  /// Scales, then rotates, then translates.
  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4 Translate(Vector3 offset) { return TRS(offset, {}, Vector3::One); }
  static Matrix4 Rotate(Quaternion rotation) { return TRS({}, rotation, Vector3::One); }
  static Matrix4 Scale(Vector3 scale) { return TRS({}, {}, scale); }
  /// Both projections look along +Z.
  static Matrix4 Perspective(float verticalFieldOfView, float aspect, float near, float far);
  static Matrix4 Ortho(float left, float right, float bottom, float top, float near, float far);

  /// Identity if there is none. An axis scaled to zero is taken as unscaled, so flat things keep an inverse.
  Matrix4 Inverse() const;
  /// Of the rotation and scale; negative for a mirror image.
  float Determinant() const;
  Vector3 Position() const { return columns[3].XYZ(); }
  /// Turns and scales nothing.
  bool IsTranslation() const;
  Vector3 LossyScale() const;
  /// For matrices without a projection.
  Vector3 MultiplyPoint(Vector3 point) const;
  Vector3 MultiplyVector(Vector3 vector) const;
  /// `*this * TRS(position, rotation, scale)` to the bit, without building the second matrix: how a transform's
  /// world matrix is made from its parent's.
  Matrix4 TimesTRS(Vector3 position, Quaternion rotation, Vector3 scale) const;
  const float* Data() const { return &columns[0].x; }

  Matrix4 operator*(const Matrix4& other) const;
  constexpr Vector4 operator*(Vector4 v) const {
    return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
  }
  bool operator==(const Matrix4&) const = default;
};

inline constexpr Matrix4 Matrix4::Identity{};

}  // namespace engine
