#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class SceneObject;

/// Draws a mesh at its object. All that share a mesh, a shader and a texture take one draw call.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(ShaderKind::Toon) {}

  void Describe(Archive& archive) override;
  Bounds GetBounds() const override;
  void Submit(DrawList& list) override;

  Shared<Mesh> mesh;
};

/// Draws a mesh whose vertices follow bones. Giving it the bones of another model of the same rig dresses that model
/// in it. Its bounds are those of the rest pose, at its own object.
class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() : Renderer(ShaderKind::Toon) {}

  void Describe(Archive& archive) override;
  Bounds GetBounds() const override;
  /// The same, through `Transform::UnkeptLocalToWorldMatrix`.
  Bounds UnkeptBounds() const;
  /// Round what its bones may make of it: what drawing tests against the view.
  Bounds PosedBounds() const;
  void Submit(DrawList& list) override;

  /// From 0 to 100.
  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);

  Shared<Mesh> mesh;
  /// In the order of the mesh's bind poses. Where one is missing, its part stays with this object.
  std::vector<Ref<Transform>> bones;
  Ref<Transform> rootBone;

 private:
  Mesh& BlendedMesh();

  std::vector<float> _blendWeights;
  /// The mesh as the weights bend it, and the mesh that it was made from, which may have been replaced since.
  Shared<Mesh> _blended;
  Ref<Mesh> _blendedFrom;
};

/// The mesh that a model's template draws: its skinned renderer's, or else its first renderer's; none when it has
/// neither.
Shared<Mesh> MeshOfModel(const SceneObject& model);
/// The mesh that a renderer draws, skinned or not; none for one that draws no mesh.
Shared<Mesh> MeshOf(const Renderer& renderer);

}  // namespace engine
