#pragma once

#include "game/prelude.h"

namespace torvane {

/// The tutorial rooms, the prologue and the menu's tutorials.
void InstallTutorial(Container& container);

}  // namespace torvane
