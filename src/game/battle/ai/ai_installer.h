#pragma once

#include "game/prelude.h"

namespace torvane {

/// Binds the AI's factory, builder and system in the battle scene.
void InstallMonsterAi(Container& container);

}  // namespace torvane
