#include "game/battle/traps/traps_prefabs_config.h"

#include "engine/base/type_registry.h"

namespace torvane {

TORVANE_TYPE(TrapsPrefabsConfig);

}  // namespace torvane
