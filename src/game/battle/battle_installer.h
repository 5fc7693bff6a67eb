#pragma once

#include "game/prelude.h"

namespace torvane {

/// For the whole application: the input state, and the tables that rooms are built from.
void InstallRooms(Container& container);
/// For the battle scene: the context of each room, its builders, and the systems that play it.
void InstallBattle(Container& container);

}  // namespace torvane
