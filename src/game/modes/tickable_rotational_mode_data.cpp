/*
 * Stores the base run data first and then the remaining seconds, naming the field itself and so
 * raising no `OnChangedLeftSeconds`.
 */
#include "game/modes/tickable_rotational_mode_data.h"

#include "engine/base/type_registry.h"
#include "engine/serial/properties.h"

namespace torvane {

TORVANE_TYPE(TickableRotationalModeData);

void TickableRotationalModeData::Describe(Archive& archive) {
  RotationalModeData::Describe(archive);
  TORVANE_FIELDS(archive, _leftSeconds);
}

}  // namespace torvane
