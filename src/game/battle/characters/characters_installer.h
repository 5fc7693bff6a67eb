#pragma once

#include "game/prelude.h"

namespace torvane {

/// For the root scene: the catalogue of prefabs, the builders of the hero's model, the pools and their prewarm.
void InstallGamePools(Container& container);

/// For the game scene: the factories of characters, bullet data and damage numbers.
void InstallCharacterFactories(Container& container);

}  // namespace torvane
