/*
 * Registers StepsConfig, an asset with no fields of its own.
 */
#include "game/presentation/characters/steps_config.h"

#include "engine/base/type_registry.h"

namespace torvane {

TORVANE_TYPE(StepsConfig);

}  // namespace torvane
