#pragma once

#include "game/prelude.h"

namespace torvane {

/// Binds, in the root scene's container, `GameEvents`, `Dispatcher`, `CurvesConfig` and `CrashlyticsSettings`.
void InstallCore(Container& container);

}  // namespace torvane
