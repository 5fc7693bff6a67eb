#pragma once

#include "game/prelude.h"

namespace torvane {

/// Binds the hub, its services and watchers, install attribution, bug reports, and their settings.
void InstallAnalytics(Container& container);

}  // namespace torvane
