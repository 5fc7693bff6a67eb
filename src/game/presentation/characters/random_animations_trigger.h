#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Keeps an idle model fidgeting.
class RandomAnimationsTrigger : public Component {
 public:
  void Pause(float seconds);
};

}  // namespace torvane
