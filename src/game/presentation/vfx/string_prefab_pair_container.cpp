#include "game/presentation/vfx/string_prefab_pair_container.h"

#include "engine/base/type_registry.h"

namespace torvane {

TORVANE_TYPE(StringPrefabPairContainer);

}  // namespace torvane
