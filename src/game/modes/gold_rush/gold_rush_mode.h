#pragma once

#include "game/modes/tickable_rotational_mode.h"

namespace torvane {

/// A timed run for gold.
class GoldRushMode : public TickableRotationalMode {
 public:
  using TickableRotationalMode::TickableRotationalMode;
};

}  // namespace torvane
