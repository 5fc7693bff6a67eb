#include "engine/render/mesh.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/render/gpu/gpu.h"

namespace engine {
namespace {

/// Faces of a flat mesh whose normals lie closer than this, as the cosine of the angle between them, share a vertex.
constexpr float kSameFlatNormal = 0.999f;

/// As long as twice the triangle's area.
Vector3 AreaNormal(const MeshData& mesh, size_t firstIndex) {
  const auto corner = [&](int i) { return mesh.vertices[mesh.indices[firstIndex + i]].position; };
  return Vector3::Cross(corner(1) - corner(0), corner(2) - corner(0));
}

/// Unlike `Normalized`, this keeps the direction of the tiny normals that small triangles give.
Vector3 Direction(Vector3 v) { return v.SqrMagnitude() > 0 ? v / v.Magnitude() : Vector3::Up; }

uint32_t Tinted(uint32_t packed, Color tint) { return (Color::FromPacked(packed) * tint).Packed(); }

/// Room for `more` at the end, growing as pushing would, so that a model built of many appends copies each vertex
/// only as often as its list doubles.
template <class T>
void MakeRoom(std::vector<T>& list, size_t more) {
  if (list.capacity() - list.size() < more) list.reserve(std::max(list.size() + more, 2 * list.capacity()));
}

}  // namespace

std::vector<std::array<Vector3, 3>> MeshData::Triangles(const Matrix4& matrix) const {
  std::vector<std::array<Vector3, 3>> triangles;
  triangles.reserve(indices.size() / 3);
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    triangles.push_back({matrix.MultiplyPoint(vertices[indices[i]].position),
                         matrix.MultiplyPoint(vertices[indices[i + 1]].position),
                         matrix.MultiplyPoint(vertices[indices[i + 2]].position)});
  }
  return triangles;
}

void MeshData::Append(const MeshData& other, const Matrix4& matrix, Color tint) {
  const auto first = static_cast<uint32_t>(vertices.size());
  const Matrix4 inverse = matrix.Inverse();
  MakeRoom(vertices, other.vertices.size());
  MakeRoom(indices, other.indices.size());
  for (MeshVertex vertex : other.vertices) {
    const auto along = [&](int axis) { return Vector3::Dot(inverse.columns[axis].XYZ(), vertex.normal); };
    vertex.position = matrix.MultiplyPoint(vertex.position);
    vertex.normal = Direction({along(0), along(1), along(2)});
    if (tint != Color::White) vertex.color = Tinted(vertex.color, tint);
    vertices.push_back(vertex);
  }

  const int flip = matrix.Determinant() < 0;
  for (size_t i = 0; i < other.indices.size(); i += 3) {
    for (const int corner : {0, 1 + flip, 2 - flip}) indices.push_back(first + other.indices[i + corner]);
  }

  blendShapes.resize(std::max(blendShapes.size(), other.blendShapes.size()));
  for (size_t shape = 0; shape < other.blendShapes.size(); ++shape) {
    blendShapes[shape].resize(first);
    for (const Vector3 offset : other.blendShapes[shape]) blendShapes[shape].push_back(matrix.MultiplyVector(offset));
  }
}

void MeshData::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) { AddQuad(a, b, c, d, color, color); }

void MeshData::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color from, Color to) {
  const auto first = static_cast<uint32_t>(vertices.size());
  const Vector3 normal = Direction(Vector3::Cross(c - a, d - b));
  const uint32_t near = from.Packed(), far = to.Packed();
  vertices.insert(
      vertices.end(),
      {{a, normal, near, {0, 0}}, {b, normal, far, {0, 1}}, {c, normal, far, {1, 1}}, {d, normal, near, {1, 0}}});
  for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
}

void MeshData::SmoothNormals() {
  for (MeshVertex& vertex : vertices) vertex.normal = Vector3::Zero;
  for (size_t i = 0; i < indices.size(); i += 3) {
    const Vector3 normal = AreaNormal(*this, i);
    for (int corner = 0; corner < 3; ++corner) vertices[indices[i + corner]].normal += normal;
  }
  for (MeshVertex& vertex : vertices) vertex.normal = Direction(vertex.normal);
}

void MeshData::FlattenNormals() {
  std::vector<MeshVertex> split;
  std::vector<std::vector<uint32_t>> copies(vertices.size());
  for (size_t i = 0; i < indices.size(); i += 3) {
    const Vector3 normal = Direction(AreaNormal(*this, i));
    for (uint32_t& index : std::span(indices).subspan(i, 3)) {
      std::vector<uint32_t>& known = copies[index];
      auto same = std::ranges::find_if(
          known, [&](uint32_t v) { return Vector3::Dot(split[v].normal, normal) > kSameFlatNormal; });
      if (same == known.end()) {
        same = known.insert(known.end(), static_cast<uint32_t>(split.size()));
        split.emplace_back(vertices[index]).normal = normal;
      }
      index = *same;
    }
  }
  vertices = std::move(split);
}

void MeshData::RemoveFaces(const std::function<bool(Vector3 direction)>& unseen, size_t firstVertex,
                           size_t firstIndex) {
  // In place: a kept triangle moves only down, over those already read.
  size_t kept = firstIndex;
  for (size_t i = firstIndex; i < indices.size(); i += 3) {
    if (unseen(Direction(AreaNormal(*this, i)))) continue;
    std::copy_n(indices.begin() + static_cast<ptrdiff_t>(i), 3, indices.begin() + static_cast<ptrdiff_t>(kept));
    kept += 3;
  }
  indices.resize(kept);
  RemoveUnusedVertices(firstVertex, firstIndex);
}

void MeshData::RemoveUnusedVertices(size_t firstVertex, size_t firstIndex) {
  constexpr uint32_t kUnused = std::numeric_limits<uint32_t>::max();
  std::vector<uint32_t> renumbered(vertices.size() - firstVertex, kUnused);
  const auto tail = std::span(indices).subspan(firstIndex);
  for (const uint32_t index : tail) renumbered[index - firstVertex] = 0;
  auto kept = static_cast<uint32_t>(firstVertex);
  for (size_t i = firstVertex; i < vertices.size(); ++i) {
    uint32_t& number = renumbered[i - firstVertex];
    if (number == kUnused) continue;
    number = kept;
    vertices[kept] = vertices[i];
    for (std::vector<Vector3>& offsets : blendShapes) {
      if (i < offsets.size()) offsets[kept] = offsets[i];
    }
    ++kept;
  }
  vertices.resize(kept);
  for (std::vector<Vector3>& offsets : blendShapes) {
    // Up to the last vertex that moves, of those kept.
    size_t moving = std::min(offsets.size(), firstVertex);
    for (size_t i = firstVertex; i < offsets.size(); ++i) {
      if (renumbered[i - firstVertex] != kUnused) moving = renumbered[i - firstVertex] + 1;
    }
    offsets.resize(moving);
  }
  for (uint32_t& index : tail) index = renumbered[index - firstVertex];
}

Mesh::Mesh(MeshData data) { SetData(std::move(data)); }
Mesh::~Mesh() = default;

void Mesh::SetData(MeshData data) {
  _data = std::move(data);
  // A builder's lists grow by doubling, so up to half of each would stand empty for as long as the mesh lasts: the
  // map's land is rebuilt at every return to the menu, and the models first built in a room stay with the content.
  _data.vertices.shrink_to_fit();
  _data.indices.shrink_to_fit();
  _data.bindPoses.shrink_to_fit();
  _data.blendShapes.shrink_to_fit();
  for (std::vector<Vector3>& shape : _data.blendShapes) shape.shrink_to_fit();
  _gpu.reset();
  _gpuRepeats.reset();
  distant = nullptr;
  _squares.clear();
  _squareOfTriangle.clear();
  _squareNumbers.clear();
  _squareSize = 0;
  _bounds = _data.vertices.empty() ? Bounds() : Bounds(_data.vertices[0].position, Vector3::Zero);
  for (const MeshVertex& vertex : _data.vertices) _bounds.Encapsulate(vertex.position);
}

GpuMesh& Mesh::Uploaded() {
  using enum GpuAttribute;
  if (!_gpu) {
    // A MeshVertex, then a MeshInstance.
    _gpu = std::make_unique<GpuMesh>(std::vector{Float3, Float3, Color, Float4},
                                     std::vector{Float4, Float4, Float4, Float4, Float4});
    _gpu->SetVertices(_data.vertices);
    _gpu->SetIndices(_data.indices);
    _uploadedSights.assign(_squares.size(), SquareSight::Part);
    _uploadedIndices = {0, _data.indices.size()};
  }
  return *_gpu;
}

GpuMesh& Mesh::UploadedRepeats(size_t copies) {
  using enum GpuAttribute;
  if (!_gpuRepeats) {
    _gpuRepeats = std::make_unique<GpuMesh>(std::vector{Float3, Float3, Color, Float4},
                                            std::vector{Float4, Float4, Float4, Float4, Float4});
    MeshData repeats;
    for (size_t copy = 0; copy < copies; ++copy) {
      const auto first = static_cast<uint32_t>(repeats.vertices.size());
      for (MeshVertex vertex : _data.vertices) {
        vertex.bone = static_cast<float>(copy);
        repeats.vertices.push_back(vertex);
      }
      for (const uint32_t index : _data.indices) repeats.indices.push_back(first + index);
    }
    _gpuRepeats->SetVertices(repeats.vertices);
    _gpuRepeats->SetIndices(repeats.indices);
  }
  return *_gpuRepeats;
}

void Mesh::DivideIntoSquares(float size) {
  _gpu.reset();
  _squares.clear();
  _squareOfTriangle.clear();
  _squareNumbers.clear();
  _squareSize = size;
  AddToSquares(0);
}

void Mesh::AddToSquares(size_t firstIndex) {
  for (size_t i = firstIndex; i < _data.indices.size(); i += 3) {
    const auto corner = [&](int c) { return _data.vertices[_data.indices[i + c]].position; };
    const Vector3 middle = (corner(0) + corner(1) + corner(2)) / 3;
    const std::pair square(FloorToInt(middle.x / _squareSize), FloorToInt(middle.z / _squareSize));
    const auto [found, added] = _squareNumbers.try_emplace(square, static_cast<uint32_t>(_squares.size()));
    if (added) _squares.emplace_back(corner(0), Vector3::Zero);
    for (const int c : {0, 1, 2}) _squares[found->second].Encapsulate(corner(c));
    _squareOfTriangle.push_back(found->second);
  }
}

void Mesh::ReplaceTail(size_t vertices, size_t indices, const MeshData& tail) {
  if (vertices > _data.vertices.size() || indices > _data.indices.size() || indices % 3 != 0)
    throw std::out_of_range("A mesh's tail begins beyond its end");
  _data.vertices.resize(vertices);
  _data.indices.resize(indices);
  // Room for this tail alone: appending would double the whole mesh's lists for a few details.
  _data.vertices.reserve(vertices + tail.vertices.size());
  _data.indices.reserve(indices + tail.indices.size());
  _data.Append(tail);
  for (size_t i = vertices; i < _data.vertices.size(); ++i) _bounds.Encapsulate(_data.vertices[i].position);
  _gpu.reset();
  _gpuRepeats.reset();
  if (_squareSize == 0) return;
  // A square keeps the bounds of the tails before: they stay where the details may lie.
  _squareOfTriangle.resize(indices / 3);
  AddToSquares(indices);
}

std::pair<size_t, size_t> Mesh::ShowSquares(const std::vector<SquareSight>& sights) {
  GpuMesh& gpu = Uploaded();
  if (sights == _uploadedSights) return _uploadedIndices;
  std::vector<uint32_t> indices;
  indices.reserve(_data.indices.size());
  // A software rasteriser clips every triangle of a run in which one vertex lies outside the picture: those seen
  // whole go in runs of their own.
  for (const SquareSight sight : {SquareSight::Whole, SquareSight::Part}) {
    for (size_t triangle = 0; triangle < _squareOfTriangle.size(); ++triangle) {
      if (sights[_squareOfTriangle[triangle]] != sight) continue;
      const auto first = _data.indices.begin() + static_cast<ptrdiff_t>(3 * triangle);
      indices.insert(indices.end(), first, first + 3);
    }
    if (sight == SquareSight::Whole) _uploadedIndices.first = indices.size();
  }
  gpu.SetIndices(indices);
  _uploadedSights = sights;
  _uploadedIndices.second = indices.size() - _uploadedIndices.first;
  return _uploadedIndices;
}

}  // namespace engine
