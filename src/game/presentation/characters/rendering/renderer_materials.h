#pragma once

#include "engine/render/renderer.h"
#include "game/prelude.h"

namespace torvane {

/// The renderers' own materials, slot by slot. Missing renderers and empty slots are skipped.
inline std::vector<Shared<Material>> MaterialsOf(const std::vector<Ref<Renderer>>& renderers) {
  std::vector<Shared<Material>> materials;
  for (const Ref<Renderer>& renderer : renderers) {
    if (!renderer) continue;
    for (const Shared<Material>& material : renderer->Materials()) {
      if (material) materials.push_back(material);
    }
  }
  return materials;
}

}  // namespace torvane
