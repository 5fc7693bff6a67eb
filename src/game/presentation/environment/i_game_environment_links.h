#pragma once

#include "game/prelude.h"

namespace torvane {

/// What the rest of the game knows of a room's scenery.
class IGameEnvironmentLinks {
 public:
  virtual ~IGameEnvironmentLinks() = default;
  virtual void OpenDoors(bool isNextLvlWithBoss, float openTime) = 0;
};

}  // namespace torvane
