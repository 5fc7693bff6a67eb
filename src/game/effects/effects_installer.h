#pragma once

#include "game/prelude.h"

namespace torvane {

/// For the root scene: the catalogue.
void InstallEffectsBook(Container& container);
/// For the battle scene: the effect system, and the services that make and feed effects.
void InstallEffects(Container& container);

}  // namespace torvane
