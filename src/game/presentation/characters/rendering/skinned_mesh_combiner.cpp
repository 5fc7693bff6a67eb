/*
 * Joins the meshes of several skinned parts into one renderer, building a near and a distant mesh
 * side by side from the same parts.
 */
#include "game/presentation/characters/rendering/skinned_mesh_combiner.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace torvane {

Ref<SkinnedMeshRenderer> SkinnedMeshCombiner::CombineFast(const Ref<Transform>& baseBone,
                                                          const std::vector<Ref<Transform>>& bones,
                                                          const std::vector<Ref<SkinnedMeshRenderer>>& parts) {
  // The object is created before the parts are looked at, so an empty list still returns a
  // renderer, without a combined mesh.
  const auto avatar = SceneObject::Create("Avatar", baseBone->Parent())->AddComponent<SkinnedMeshRenderer>();
  CombineFast(*avatar, baseBone, bones, parts);
  return avatar;
}

void SkinnedMeshCombiner::CombineFast(SkinnedMeshRenderer& target, const Ref<Transform>& baseBone,
                                      const std::vector<Ref<Transform>>& bones,
                                      const std::vector<Ref<SkinnedMeshRenderer>>& parts) {
  if (parts.empty()) return;
  MeshData near;
  MeshData distant;
  for (const Ref<SkinnedMeshRenderer>& part : parts) {
    near.Append(part->mesh->Data());
    // A part without a distant mesh lends its near one, so that it does not vanish from the
    // distant model.
    distant.Append((part->mesh->distant ? part->mesh->distant : part->mesh)->Data());
  }
  // One set of bind poses serves all, so the parts must share the bone order of the given bones.
  near.bindPoses = distant.bindPoses = parts.front()->mesh->Data().bindPoses;
  target.mesh = New<Mesh>(std::move(near));
  target.mesh->distant = New<Mesh>(std::move(distant));
  target.bones = bones;
  target.rootBone = baseBone;
}

}  // namespace torvane
