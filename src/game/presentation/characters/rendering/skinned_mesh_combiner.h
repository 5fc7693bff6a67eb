#pragma once

#include "game/prelude.h"

namespace engine {
class SkinnedMeshRenderer;
}  // namespace engine

namespace torvane {

/// Merges the meshes of one skeleton, so that they take one draw call. Models are coloured by their vertices, so there
/// are no textures to pack.
struct SkinnedMeshCombiner {
  /// Into a new object "Avatar" beside the base bone.
  static Ref<SkinnedMeshRenderer> CombineFast(const Ref<Transform>& baseBone, const std::vector<Ref<Transform>>& bones,
                                              const std::vector<Ref<SkinnedMeshRenderer>>& parts);
  /// With no parts, the renderer is left as it is.
  static void CombineFast(SkinnedMeshRenderer& target, const Ref<Transform>& baseBone,
                          const std::vector<Ref<Transform>>& bones, const std::vector<Ref<SkinnedMeshRenderer>>& parts);
};

}  // namespace torvane
