#include "engine/base/maths/matrix.h"

#include <bit>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

/// A column in one register, so that the products below take a column at a time.
using Float4 = float __attribute__((ext_vector_type(4)));

Float4 Load(const Vector4& column) {
  Float4 value;
  std::memcpy(&value, &column, sizeof value);
  return value;
}

void Store(Vector4& column, Float4 value) { std::memcpy(&column, &value, sizeof value); }

/// The first three columns of a TRS matrix, with their bottom row left over. Column by column they are
/// (1 - 2(yy + zz), 2(xy + wz), 2(xz - wy)), (2(xy - wz), 1 - 2(xx + zz), 2(yz + wx)) and
/// (2(xz + wy), 2(yz - wx), 1 - 2(xx + yy)), each times its scale: the same sums, three at a time.
struct Axes {
  Float4 x, y, z;
};

Axes ScaledAxes(Quaternion rotation, Vector3 scale) {
  const Float4 q = {rotation.x, rotation.y, rotation.z, rotation.w};
  const Float4 squares = q * q;
  const Float4 pairs = q.xxyw * q.yzzw;  // xy xz yz
  const Float4 turns = q.wwww * q.zyxw;  // wz wy wx
  const Float4 diagonal = 1 - 2 * (squares.yxxw + squares.zzyw);
  const Float4 sums = 2 * (pairs + turns);
  const Float4 differences = 2 * (pairs - turns);
  return {Float4{diagonal.x, sums.x, differences.y, 0} * scale.x,
          Float4{differences.x, diagonal.y, sums.z, 0} * scale.y,
          Float4{sums.y, differences.z, diagonal.z, 0} * scale.z};
}

}  // namespace

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  const auto [x, y, z] = ScaledAxes(rotation, scale);
  Matrix4 matrix;
  Store(matrix.columns[0], x);
  Store(matrix.columns[1], y);
  Store(matrix.columns[2], z);
  for (int i = 0; i < 3; ++i) matrix.columns[i].w = 0;
  matrix.columns[3] = {position, 1};
  return matrix;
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

bool Matrix4::IsTranslation() const {
  const auto same = (Load(columns[0]) == Float4{1, 0, 0, 0}) & (Load(columns[1]) == Float4{0, 1, 0, 0}) &
                    (Load(columns[2]) == Float4{0, 0, 1, 0});
  return same.x && same.y && same.z;
}

Vector3 Matrix4::LossyScale() const {
  return {columns[0].XYZ().Magnitude(), columns[1].XYZ().Magnitude(), columns[2].XYZ().Magnitude()};
}

Vector3 Matrix4::MultiplyPoint(Vector3 point) const { return MultiplyVector(point) + Position(); }

Vector3 Matrix4::MultiplyVector(Vector3 vector) const {
  return columns[0].XYZ() * vector.x + columns[1].XYZ() * vector.y + columns[2].XYZ() * vector.z;
}

Matrix4 Matrix4::TimesTRS(Vector3 position, Quaternion rotation, Vector3 scale) const {
  const Float4 x = Load(columns[0]), y = Load(columns[1]), z = Load(columns[2]), w = Load(columns[3]);
  // The other matrix's bottom row is 0 0 0 1. Its zeros are still multiplied in: a product with zero keeps the sign
  // of this translation, and adding it turns a sum of -0 into +0 where the full product would.
  const Float4 shift = w * 0.0f;
  const Axes local = ScaledAxes(rotation, scale);
  Matrix4 product;
  for (int i = 0; i < 3; ++i) {
    const Float4 axis = i == 0 ? local.x : i == 1 ? local.y : local.z;
    Store(product.columns[i], x * axis.x + y * axis.y + z * axis.z + shift);
  }
  Store(product.columns[3], x * position.x + y * position.y + z * position.z + w);
  return product;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
  const Float4 x = Load(columns[0]), y = Load(columns[1]), z = Load(columns[2]), w = Load(columns[3]);
  Matrix4 product;
  for (int i = 0; i < 4; ++i) {
    const Vector4& column = other.columns[i];
    Store(product.columns[i], x * column.x + y * column.y + z * column.z + w * column.w);
  }
  return product;
}

}  // namespace engine
