#include "engine/base/maths/matrix.h"

#include <bit>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  const auto [x, y, z, w] = rotation;
  return {{{Vector3(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)) * scale.x, 0},
           {Vector3(2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)) * scale.y, 0},
           {Vector3(2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)) * scale.z, 0},
           {position, 1}}};
}

Matrix4 Matrix4::Perspective(float verticalFieldOfView, float aspect, float near, float far) {
  return std::bit_cast<Matrix4>(glm::perspectiveLH_NO(verticalFieldOfView * Deg2Rad, aspect, near, far));
}

Matrix4 Matrix4::Ortho(float left, float right, float bottom, float top, float near, float far) {
  return std::bit_cast<Matrix4>(glm::orthoLH_NO(left, right, bottom, top, near, far));
}

Matrix4 Matrix4::Inverse() const {
  auto matrix = std::bit_cast<glm::mat4>(*this);
  for (int axis = 0; axis < 3; ++axis) {
    if (matrix[axis] == glm::vec4(0)) matrix[axis][axis] = 1;
  }
  const glm::mat4 inverse = glm::inverse(matrix);
  return std::isfinite(inverse[0][0]) ? std::bit_cast<Matrix4>(inverse) : Identity;
}

float Matrix4::Determinant() const {
  return Vector3::Dot(Vector3::Cross(columns[0].XYZ(), columns[1].XYZ()), columns[2].XYZ());
}

Vector3 Matrix4::LossyScale() const {
  return {columns[0].XYZ().Magnitude(), columns[1].XYZ().Magnitude(), columns[2].XYZ().Magnitude()};
}

Vector3 Matrix4::MultiplyPoint(Vector3 point) const { return MultiplyVector(point) + Position(); }

Vector3 Matrix4::MultiplyVector(Vector3 vector) const {
  return columns[0].XYZ() * vector.x + columns[1].XYZ() * vector.y + columns[2].XYZ() * vector.z;
}

Vector3 Matrix4::ProjectPoint(Vector3 point) const {
  const Vector4 projected = *this * Vector4(point, 1);
  return projected.w == 0 ? Vector3::Zero : projected.XYZ() / projected.w;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
  return {{*this * other.columns[0], *this * other.columns[1], *this * other.columns[2], *this * other.columns[3]}};
}

Vector4 Matrix4::operator*(Vector4 v) const {
  return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
}

}  // namespace engine
