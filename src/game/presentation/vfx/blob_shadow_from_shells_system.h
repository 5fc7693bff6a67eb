#pragma once

#include "engine/base/maths.h"
#include "game/core/ecs/base_system.h"

namespace torvane {

/// Keeps a shadow on the floor under each flying shell.
class BlobShadowFromShellsSystem : public BaseSystem {
 public:
  void AddBlobShadow(const Ref<Transform>& shadowParent, Vector2 scale);
  void RemoveBlobShadow(const Ref<Transform>& shadowParent);
};

}  // namespace torvane
