#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/maths.h"
#include "engine/base/ref.h"
#include "engine/serial/clone.h"

namespace engine {

class GpuMesh;

struct MeshVertex {
  Vector3 position;
  Vector3 normal = Vector3::Up;
  uint32_t color = 0xffffffff;
  Vector2 uv;
  /// The one bone that moves it. A float, as the GPU reads it.
  float bone = 0;
  /// At 1 it ignores the light.
  float glow = 0;
};

/// Triangles, clockwise seen from outside.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  /// Per bone, from the mesh's space to the bone's.
  std::vector<Matrix4> bindPoses;
  /// Per blend shape, how far each vertex moves at full weight. Vertices beyond a list's end stay.
  std::vector<std::vector<Vector3>> blendShapes;

  /// Adds another's triangles, moved and tinted; a mirroring matrix is fine. This is how scenery becomes one draw call.
  void Append(const MeshData& other, const Matrix4& matrix = {}, Color tint = Color::White);
  /// Its triangles' corners, moved by the matrix.
  std::vector<std::array<Vector3, 3>> Triangles(const Matrix4& matrix = {}) const;
  /// A flat face with the corners in clockwise order.
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color = Color::White);
  /// The same, shaded from `from` along the edge d-a to `to` along the edge b-c.
  void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color from, Color to);
  /// Gives each vertex the average normal of its triangles.
  void SmoothNormals();
  /// Gives each face vertices of its own, with its normal.
  void FlattenNormals();
  /// Leaves out the triangles whose outward direction `unseen` picks, and the vertices that only they used. Given a
  /// tail, only among the triangles from index `firstIndex` on, which use only the vertices from `firstVertex` on: so
  /// that a large mesh built of many appends can leave out each one's faces as it comes, and never holds them all.
  void RemoveFaces(const std::function<bool(Vector3 direction)>& unseen, size_t firstVertex = 0, size_t firstIndex = 0);
  void RemoveUnusedVertices(size_t firstVertex = 0, size_t firstIndex = 0);
};

/// How much of a square of a divided mesh a camera sees.
enum class SquareSight : uint8_t { None, Part, Whole };

/// Geometry for renderers, shared by all copies of a prefab. As an asset it is named by a model's key, or is "quad"
/// (1 × 1, facing -Z), "ground" (2 × 2, facing up) or "lane" (1 wide, from the origin to z = 1, facing up).
class Mesh : public Object, public Unclonable {
 public:
  explicit Mesh(MeshData data = {});
  ~Mesh() override;

  const MeshData& Data() const { return _data; }
  void SetData(MeshData data);
  const Bounds& GetBounds() const { return _bounds; }
  int BlendShapeCount() const { return static_cast<int>(_data.blendShapes.size()); }

  /// Only while drawing.
  GpuMesh& Uploaded();
  /// Only while drawing: the mesh `copies` times over, each repeat moved by a bone of its own, the first repeat's by
  /// bone 0. For drawing many copies of a small rigid mesh as one skinned one.
  GpuMesh& UploadedRepeats(size_t copies);

  /// Groups the triangles by the square of ground, `size` wide, under their middles, so that a camera draws only the
  /// squares that it may see: for a large rigid mesh much of which lies outside the picture, such as a room's scenery.
  void DivideIntoSquares(float size);
  /// Keeps the first `indices` of its indices, and the vertices that come before all of `tail`'s, and adds `tail`'s
  /// triangles after them, into the squares that it was divided into. For the few details that change on a large mesh
  /// that stays, which is not divided again for them. `tail` takes the place of the last one given.
  void ReplaceTail(size_t vertices, size_t indices, const MeshData& tail);
  /// The bounds of each square's triangles; empty unless it was divided.
  const std::vector<Bounds>& Squares() const { return _squares; }
  /// Only while drawing: leaves the triangles of the squares not seen out of what is drawn, and puts those of the
  /// squares seen whole, in their order, before those of the others. Says how many indices each group has.
  std::pair<size_t, size_t> ShowSquares(const std::vector<SquareSight>& sights);

  /// The same thing in fewer triangles, drawn in its place while it is small on screen. `SetData` drops it. Its own
  /// `distant` has fewer still, for a software rasteriser while the picture is crowded.
  Shared<Mesh> distant;

 private:
  /// Puts the triangles from that index on into their squares.
  void AddToSquares(size_t firstIndex);

  MeshData _data;
  Bounds _bounds;
  std::unique_ptr<GpuMesh> _gpu;
  std::unique_ptr<GpuMesh> _gpuRepeats;
  std::vector<Bounds> _squares;
  std::vector<uint32_t> _squareOfTriangle;
  /// What it was divided by, and the number of each square by its place; 0 while it is whole.
  float _squareSize = 0;
  std::map<std::pair<int, int>, uint32_t> _squareNumbers;
  /// What the GPU's indices were made for, and how many of them are the squares seen whole and the others.
  std::vector<SquareSight> _uploadedSights;
  std::pair<size_t, size_t> _uploadedIndices;
};

}  // namespace engine
