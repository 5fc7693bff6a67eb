#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

/// Object templates by name.
class StringPrefabPairContainer : public Asset {};

}  // namespace torvane
