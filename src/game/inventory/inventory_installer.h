#pragma once

#include "game/prelude.h"

namespace torvane {

/// Binds the tables of items, prices, talents and skins, and their managers.
void InstallInventory(Container& container);

}  // namespace torvane
