#pragma once

#include "game/modes/rotational_mode_config.h"

namespace torvane {

/// The settings of the dungeon.
class DungeonModeConfig : public RotationalModeConfig {
 public:
  /// The factors on a boss's health and damage.
  float HPCoef = 1;
  float DamageCoef = 1;
};

}  // namespace torvane
