#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// Versions of one model, finest first. The camera's distance hardly varies here, so the quality level picks: the
/// coarsest at the lowest level, and else the finest.
class LODGroup : public Component {
 public:
  void Describe(Archive& archive) override;

  std::vector<std::vector<Ref<Renderer>>> levels;

 protected:
  void OnEnable() override;
};

}  // namespace engine
