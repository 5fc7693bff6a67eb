#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

/// Flags for the creatures that a trap reacts to.
enum class TrapInteractableObjectEnum { Empty = 0, Player = 1, Enemy = 2, Ally = 4 };
TORVANE_ENUM(TrapInteractableObjectEnum, Empty, Player, Enemy, Ally);

}  // namespace torvane
