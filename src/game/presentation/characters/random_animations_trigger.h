#pragma once

#include "game/prelude.h"
#include "engine/scene/component.h"

namespace torvane {

/// Keeps an idle model fidgeting.
class RandomAnimationsTrigger : public Component {
public:
void Pause(float seconds);
};

}  // namespace torvane
