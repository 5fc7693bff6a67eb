#pragma once

#include "game/prelude.h"
#include "engine/scene/component.h"

namespace torvane {

/// Keeps a limb on its target.
class IkSolver : public Component {
public:
void SetLerpValue(float value);
};

}  // namespace torvane
