#pragma once

#include "game/prelude.h"

namespace torvane {

/// Binds the quest trigger hub and the event journal.
void InstallQuests(Container& container);

}  // namespace torvane
