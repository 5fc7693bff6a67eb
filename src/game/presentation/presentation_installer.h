#pragma once

#include "game/prelude.h"

namespace torvane {

/// What lasts as long as the game: the camera's settings and controller, the light and day presets, the shaders that a
/// room warms up, and the monsters' sounds.
void InstallPresentation(Container& container);

/// The battle scene's camera rig, which it finds in the loaded scenes, and the systems that draw a fight.
void InstallBattlePresentation(Container& container);

}  // namespace torvane
