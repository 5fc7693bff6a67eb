#pragma once

#include "game/prelude.h"

namespace torvane {

/// Binds the connection to the chosen server, signing in, account linking and the synchronisation of saved progress.
/// Call it before `InstallAnalytics`: Facebook is the first of the attribution services.
void InstallServer(Container& container);

}  // namespace torvane
