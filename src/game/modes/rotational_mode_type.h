#pragma once

#include "engine/serial/enum_names.h"

namespace torvane {

/// The special runs that are started from the menu. `RuneSeeker` and `TreasureHunt` have no mode class.
enum class RotationalModeType { None, GoldRush, RuneSeeker, TreasureHunt, Dungeon, Portal, BossLair };
TORVANE_ENUM(RotationalModeType, None, GoldRush, RuneSeeker, TreasureHunt, Dungeon, Portal, BossLair);

}  // namespace torvane
