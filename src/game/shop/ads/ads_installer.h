#pragma once

#include "game/prelude.h"

namespace torvane {

/// Rewarded videos and the time without them.
void InstallAds(Container& container);

}  // namespace torvane
