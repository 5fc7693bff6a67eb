#pragma once

#include <span>

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// A line through the corners of a bouncing shot.
class AimLineComplexBouncingView : public Component {
 public:
  void UpdateAim(std::span<const Vector3> points);
};

}  // namespace torvane
