#pragma once

#include "game/prelude.h"

namespace torvane {

/// What lasts as long as the game: the camera's settings and controller, the light and day presets, the shaders that a
/// room warms up, and the monsters' sounds.
void InstallPresentation(Container& container);

/// The systems that draw a fight and shake its camera. The battle scene binds its own camera rig and borders.
void InstallBattlePresentation(Container& container);

}  // namespace torvane
