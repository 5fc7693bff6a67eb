#pragma once

#include "game/prelude.h"

namespace engine {
class Container;
}

namespace torvane {

/// In the root scene.
void InstallRunScreenConfigs(Container& container);
/// In the UI scene.
void InstallRunScreens(Container& container);
/// In the game scene.
void InstallAbilityIcons(Container& container);

}  // namespace torvane
