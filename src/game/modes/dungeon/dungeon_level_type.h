#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

/// The kind of room behind a dungeon's door.
enum class DungeonLevelType { Start, Common, NPC, Boss, Arena, Unknown };
TORVANE_ENUM(DungeonLevelType, Start, Common, NPC, Boss, Arena, Unknown);

}  // namespace torvane
