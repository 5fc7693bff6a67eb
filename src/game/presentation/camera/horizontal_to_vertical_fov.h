#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// While enabled, holds a camera's horizontal field of view whatever the shape of its picture.
class HorizontalToVerticalFOV : public Component {
 public:
  void SetFOV(float fov);
  void RestoreFOV();
};

}  // namespace torvane
