#pragma once

#include "game/prelude.h"

namespace torvane {

/// Binds the tables of monsters, stages and experience, and the local database. For the root container.
void InstallData(Container& container);

/// Binds the characteristics manager, with the event hub and the stores that hits go through. For the battle scene.
void InstallCombatRules(Container& container);

}  // namespace torvane
