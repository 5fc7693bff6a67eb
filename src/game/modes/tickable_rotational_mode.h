#pragma once

#include "game/modes/i_rotational_mode.h"

namespace torvane {

class RotationalModeConfig;

/// Base of the modes that are played against a clock.
class TickableRotationalMode : public Object, public virtual IRotationalMode {
 public:
  TickableRotationalMode(Ref<RotationalModeConfig> modeConfig, Ref<RotationalModeData> modeData) {}

  float CalculateForce(float enemyForce, int, int, Ref<RotationalModeData>) override { return enemyForce; }
  void Tick() {}
};

}  // namespace torvane
