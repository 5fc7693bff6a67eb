/*
 * Hands meshes to the draw list, a rigid one with its object's matrix and a skinned one with a
 * matrix for each bind pose as well, after testing bounds against the view. Blend weights are
 * applied to a private copy of the skinned mesh, which is kept between draws and made again at the
 * next draw once a weight, the mesh or the archived state has changed.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/pipeline/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float kFullWeight = 100;
/// How far a clip may carry a limb beyond the rest pose's bounds.
constexpr float kAnimationReach = 4;

}  // namespace

TORVANE_TYPE(MeshRenderer);
TORVANE_TYPE(SkinnedMeshRenderer);

Shared<Mesh> MeshOfModel(const SceneObject& model) {
  if (const auto skinned = model.GetComponentInChildren<SkinnedMeshRenderer>(true)) return skinned->mesh;
  const auto rigid = model.GetComponentInChildren<MeshRenderer>(true);
  return rigid ? rigid->mesh : nullptr;
}

Shared<Mesh> MeshOf(const Renderer& renderer) {
  if (const auto* plain = dynamic_cast<const MeshRenderer*>(&renderer)) return plain->mesh;
  if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) return skinned->mesh;
  return nullptr;
}

void MeshRenderer::Describe(Archive& archive) {
  Renderer::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, mesh);
}

Bounds MeshRenderer::GetBounds() const {
  return mesh ? mesh->GetBounds().Transformed(GetTransform()->LocalToWorldMatrix()) : Renderer::GetBounds();
}

void MeshRenderer::Submit(DrawList& list) {
  if (mesh && list.Sees(GetBounds())) list.AddMesh(*mesh, *this, GetTransform()->LocalToWorldMatrix());
}

void SkinnedMeshRenderer::Describe(Archive& archive) {
  Renderer::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, mesh, bones, rootBone, _blendWeights);
  // Reading may have replaced the weights, which the kept copy would not show.
  if (archive.IsReading()) _blended = nullptr;
}

Bounds SkinnedMeshRenderer::GetBounds() const {
  return mesh ? mesh->GetBounds().Transformed(GetTransform()->LocalToWorldMatrix()) : Renderer::GetBounds();
}

Bounds SkinnedMeshRenderer::UnkeptBounds() const {
  return mesh ? mesh->GetBounds().Transformed(GetTransform()->UnkeptLocalToWorldMatrix()) : Renderer::GetBounds();
}

Bounds SkinnedMeshRenderer::PosedBounds() const {
  Bounds reach = GetBounds();
  reach.Expand(kAnimationReach);
  return reach;
}

void SkinnedMeshRenderer::Submit(DrawList& list) {
  if (!mesh || !list.Sees(PosedBounds())) return;

  const Matrix4& own = GetTransform()->LocalToWorldMatrix();
  std::vector<Matrix4> pose = mesh->Data().bindPoses;
  for (size_t i = 0; i < pose.size(); ++i) {
    // The bind pose takes a vertex into its bone's space before the bone moves it. With no bone it
    // is dropped altogether, so the vertex moves as in a rigid mesh.
    pose[i] = i < bones.size() && bones[i] ? bones[i]->LocalToWorldMatrix() * pose[i] : own;
  }
  list.AddMesh(BlendedMesh(), *this, own, pose);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && index < std::ssize(_blendWeights) ? _blendWeights[index] : 0;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  // Setting zero on a fresh renderer ends here, so the weights stay empty and the shared mesh goes
  // on being drawn.
  if (!mesh || index < 0 || index >= mesh->BlendShapeCount() || weight == GetBlendShapeWeight(index)) return;
  _blendWeights.resize(mesh->BlendShapeCount());
  _blendWeights[index] = weight;
  _blended = nullptr;
}

Mesh& SkinnedMeshRenderer::BlendedMesh() {
  if (_blendWeights.empty()) return *mesh;
  // `mesh` is public and can be assigned without notice, so the copy must also match its source.
  if (_blended && _blendedFrom == mesh) return *_blended;
  MeshData data = mesh->Data();
  for (int shape = 0; shape < mesh->BlendShapeCount(); ++shape) {
    // At a weight of 50 each vertex goes half its offset. Shapes add up, and one without offsets
    // moves nothing.
    const float share = GetBlendShapeWeight(shape) / kFullWeight;
    const std::vector<Vector3>& offsets = data.blendShapes[shape];
    for (size_t i = 0; i < offsets.size(); ++i) data.vertices[i].position += offsets[i] * share;
  }
  _blended = New<Mesh>(std::move(data));
  _blendedFrom = mesh;
  return *_blended;
}

}  // namespace engine
