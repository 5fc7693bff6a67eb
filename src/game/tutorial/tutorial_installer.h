#pragma once

#include "game/prelude.h"

namespace torvane {

/// The tutorial rooms, the prologue and the menu's tutorials.
void InstallTutorial(Container& container);
/// The tutorial's share of a run.
void InstallTutorialRooms(Container& container);

}  // namespace torvane
