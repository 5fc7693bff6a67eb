#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

/// The object templates of the traps.
class TrapsPrefabsConfig : public Asset {};

}  // namespace torvane
