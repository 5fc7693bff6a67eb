#pragma once

#include "game/prelude.h"

namespace torvane {

/// The two start-up chains. A request's place among the bindings is its place in the chain.
void InstallStartupChains(Container& container);

}  // namespace torvane
