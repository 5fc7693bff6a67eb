#pragma once

#include "game/prelude.h"

namespace torvane {

/// The services of docs/unfinished.md whose features have no installer yet.
void InstallUnfinishedServices(Container& container);

}  // namespace torvane
