#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Keeps a limb on its target.
class IkSolver : public Component {
 public:
  void SetLerpValue(float value);
};

}  // namespace torvane
