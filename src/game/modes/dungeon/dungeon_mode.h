#pragma once

#include "game/modes/i_rotational_mode.h"

namespace torvane {

class RotationalModeConfig;

/// An endless run whose gates offer a choice of rooms.
class DungeonMode : public Object, public virtual IRotationalMode {
 public:
  DungeonMode(Ref<RotationalModeConfig> modeConfig, Ref<RotationalModeData> modeData) {}

  float CalculateForce(float enemyForce, int, int, Ref<RotationalModeData>) override { return enemyForce; }
};

}  // namespace torvane
