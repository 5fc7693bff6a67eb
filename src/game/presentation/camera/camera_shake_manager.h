#pragma once

#include "engine/base/object.h"
#include "game/prelude.h"

namespace torvane {

/// Shakes the game camera.
class CameraShakeManager : public Object {
 public:
  void ShakeAfterDamage();
  void ShakeDoorOpen(float time);
};

}  // namespace torvane
