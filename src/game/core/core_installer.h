#pragma once

#include "game/prelude.h"

namespace torvane {

/// Binds, in the root scene's container, `GameEvents`, `Dispatcher` and `CurvesConfig`.
void InstallCore(Container& container);

}  // namespace torvane
