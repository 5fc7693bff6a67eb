#pragma once

#include "game/prelude.h"

namespace torvane {

/// For the root scene: the settings, the sound, the UI scene's catalogue, the tips, and the services around screens.
void InstallScreens(Container& container);

/// For the UI scene: the `ScreenManager`, with the parent of its screens and an inactive parent to make them under.
void InstallScreenManager(Container& container, Ref<Transform> screensRoot, Ref<Transform> screensRootHide);

}  // namespace torvane
