#pragma once

#include "game/prelude.h"

namespace torvane {

/// For the root scene: the registry through which projected scenes are found.
void InstallProjectedScenes(Container& container);

/// For the UI scene: the heroes of the inventory and of the shop's previews.
void InstallPreviews(Container& container);

}  // namespace torvane
