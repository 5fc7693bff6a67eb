#pragma once

#include "game/prelude.h"

namespace torvane {

/// Binds a copy of the spell guns' activation settings, and shares it with the code that is not injected.
void InstallSpellActivation(Container& container);

}  // namespace torvane
