#pragma once

#include "game/prelude.h"

namespace torvane {

/// The player's profile and the rules of display names.
void InstallProfile(Container& container);

}  // namespace torvane
