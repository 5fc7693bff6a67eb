#pragma once

#include <map>
#include <span>

#include "engine/base/maths/frustum.h"
#include "engine/render/pipeline/programs.h"
#include "engine/render/pipeline/quad_batch.h"

namespace engine {

class Camera;
class GpuMesh;
class GpuProgram;
class Material;
class Mesh;
enum class SquareSight : uint8_t;
class Renderer;

/// The opaque scene hides the silhouettes, which are drawn before the models that they outline, so that a model's own
/// surfaces never count as hiding it; then what is seen through.
enum class DrawStep : uint8_t { Scene, Silhouettes, Outlined, SeeThrough };

/// One camera's picture: renderers add to it, and it sorts what they add into as few draw calls as it can. It lives
/// only while that picture is drawn.
class DrawList {
 public:
  /// A crowded list draws distant models in their fewest triangles.
  explicit DrawList(const Camera& camera, bool crowded = false);

  const Viewpoint& View() const { return _view; }
  bool Sees(const Bounds& bounds) const { return _frustum.Sees(bounds); }

  /// Once for each of the renderer's materials. `pose` has a matrix per bone, from the mesh's space to the world.
  void AddMesh(Mesh& fullMesh, const Renderer& renderer, const Matrix4& matrix, std::span<const Matrix4> pose = {},
               Color tint = Color::White);
  /// With no texture, the batch of the built-in shapes.
  QuadBatch& Quads(int sortingOrder, Texture* texture = nullptr);
  /// "_Color" times "_TintColor" of the renderer's first material.
  static Color TintOf(const Renderer& renderer);

  /// Roughly what drawing it costs, in triangles, as if it were not crowded.
  size_t Workload() const;
  /// Into the target that is bound, after clearing as the camera says.
  void Draw();

 private:
  class Values;

  struct MeshInstance {
    std::array<Vector4, 3> rows;
    Color color;
    Vector4 values;

    /// Whether two copies take the same colour and values, and so may share a call as repeats.
    bool LooksLike(const MeshInstance& other) const { return color == other.color && values == other.values; }
  };

  /// What instances must share, most significant first; this is also the order of drawing.
  struct BatchKey {
    DrawStep step;
    ShaderKind kind;
    /// A divided mesh, such as a room's scenery, lies under and round the models, and goes after those of its look so
    /// that the rasteriser does not shade the ground that they hide.
    bool divided;
    int sortingOrder;
    ProgramVariant variant;
    uint64_t meshId;
    uint64_t textureId;
    bool mirrored;
    /// Keeps apart those with uniforms of their own.
    size_t serial;

    auto operator<=>(const BatchKey&) const = default;
  };

  struct MeshBatch {
    Mesh* mesh = nullptr;
    Texture* texture = nullptr;
    std::vector<MeshInstance> instances;
    /// Three for each bone of each copy.
    std::vector<Vector4> boneRows;
    size_t bonesPerCopy = 0;
    /// For a mesh divided into squares, how much of each the camera sees.
    std::vector<SquareSight> squareSights;
    Vector2 dissolveLevelAndEdge;
    Color edgeColors[2];
  };

  struct TexturedQuads {
    Texture* texture;
    QuadBatch batch;
  };

  Mesh& VersionToDraw(Mesh& mesh, const Matrix4& matrix) const;
  std::vector<SquareSight> SightOfSquares(const Mesh& mesh, const Matrix4& matrix) const;
  static void AddBones(MeshBatch& batch, std::span<const Matrix4> pose);
  static void SetDissolve(MeshBatch& batch, const Values& values);
  void SetSceneUniforms(GpuProgram& program) const;
  void DrawMeshes();
  /// `marking` is the first of a silhouette's two passes.
  void DrawBatch(const BatchKey& key, const MeshBatch& batch, const GpuProgram*& inUse, bool marking = false);
  void DrawCopies(GpuProgram& program, const MeshBatch& batch);
  void DrawRepeats(GpuProgram& program, const MeshBatch& batch);
  static bool DrawsAsRepeats(const ProgramVariant& variant, const MeshBatch& batch);
  void DrawQuads();

  const Camera& _camera;
  bool _crowded;
  /// Of the models, as drawn when not crowded.
  size_t _modelTriangles = 0;
  Viewpoint _view;
  Matrix4 _viewProjection;
  /// At a distance of 1.
  float _pixelsPerUnit;
  Frustum _frustum;
  std::map<BatchKey, MeshBatch> _meshes;
  std::map<std::pair<int, uint64_t>, TexturedQuads> _quads;
};

}  // namespace engine
