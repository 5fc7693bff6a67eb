/*
 * Describes a float range to the archive and draws a value from it, or returns `min` when both
 * ends are approximately equal.
 */
#include "game/core/helpers/min_max_float.h"

#include "engine/serial/archive.h"
#include "game/core/helpers/random_helpers.h"

namespace torvane {

void MinMaxFloat::Describe(Archive& archive) { TORVANE_FIELDS(archive, min, max); }

float MinMaxFloat::RandomValue() const {
  return Approximately(min, max) ? min : Helpers::RandomRangeBetweenFloat(min, max);
}

}  // namespace torvane
