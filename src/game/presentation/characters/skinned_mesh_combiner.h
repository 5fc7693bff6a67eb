#pragma once

#include "game/prelude.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace torvane {

/// Merges the meshes of one skeleton.
struct SkinnedMeshCombiner {
  static Ref<SkinnedMeshRenderer> CombineFast(const Ref<Transform>& baseBone, const std::vector<Ref<Transform>>& bones,
                                              const std::vector<Ref<SkinnedMeshRenderer>>& parts);
};

}  // namespace torvane
