#pragma once

#include "game/prelude.h"

namespace torvane {

/// Binds the live, default and cheat saves, their manager, the version storages and the time manager.
void InstallSave(Container& container);

}  // namespace torvane
