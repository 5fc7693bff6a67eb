#pragma once

#include "game/prelude.h"

namespace torvane {

/// Binds the chest sheets, the loot services, energy, level triggers, saved timers and the chapter reward tables.
void InstallLoot(Container& container);

}  // namespace torvane
