#pragma once

#include "game/modes/rotational_mode_data.h"

namespace torvane {

/// The state of a dungeon run, whose rooms are chosen as it goes.
class DungeonModeData : public RotationalModeData {
 public:
  int RoomCount = 0;
};

}  // namespace torvane
