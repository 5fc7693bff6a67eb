/*
 * Tells the archive which fields each of the shell settings structs has; a field left out of its
 * list here is not passed to the archive by these functions.
 */
#include "game/effects/passives/ability_interfaces.h"

#include "engine/serial/archive.h"

namespace torvane {

void WallBounceSettingsStruct::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Quantity, DamageFadingCoefficient);
}

void RicochetSettingsStruct::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Quantity, DamageFadingCoefficient, Distance);
}

void PiercingSettingsStruct::Describe(Archive& archive) { TORVANE_FIELDS(archive, Quantity, DamageFadingCoefficient); }

void AdditionArrowAbilityStruct::Describe(Archive& archive) { TORVANE_FIELDS(archive, Angle); }

}  // namespace torvane
