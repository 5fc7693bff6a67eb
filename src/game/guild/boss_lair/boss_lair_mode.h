#pragma once

#include "game/modes/tickable_rotational_mode.h"

namespace torvane {

/// A timed run against the waves of the guild's boss lair.
class BossLairMode : public TickableRotationalMode {
 public:
  using TickableRotationalMode::TickableRotationalMode;
};

}  // namespace torvane
