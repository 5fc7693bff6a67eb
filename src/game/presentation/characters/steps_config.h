#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

/// The footprints that characters leave.
class StepsConfig : public Asset {};

}  // namespace torvane
