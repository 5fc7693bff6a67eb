#pragma once

#include "game/modes/tickable_rotational_mode.h"

namespace torvane {

/// A run through a portal, whose rooms scale the enemies.
class PortalMode : public TickableRotationalMode {
 public:
  using TickableRotationalMode::TickableRotationalMode;

  std::string GetEnvironment() const { return "Portal"; }
  std::string GetDayPresets() const { return {}; }
  float GetEnemyDamageMod() const { return 1; }
  float GetBossDamageMod() const { return 1; }
};

}  // namespace torvane
