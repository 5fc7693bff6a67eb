#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace torvane {

/// Lays out the icons of statuses over a character's head.
class VFXGrid : public Component {
 public:
  void Init(Ref<Transform> target, Ref<SkinnedMeshRenderer> mesh);
};

}  // namespace torvane
