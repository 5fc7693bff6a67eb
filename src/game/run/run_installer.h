#pragma once

#include "game/prelude.h"

namespace torvane {

/// The root scene's part: the session manager, boosters, hard mode, the revive cooldown, the ability pool and the
/// modes.
void InstallRuns(Container& container);
/// The UI scene's part: the launchers and the unfinished-run file.
void InstallRunLaunchers(Container& container);
/// The game scene's part: the room loop, deaths, loot and encounters. The scene holds the `LootController`.
void InstallRunSession(Container& container);

}  // namespace torvane
