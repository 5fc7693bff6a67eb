/*
 * Turns one base damage figure into four elemental ones, each the base times its configured share,
 * and writes them into the collection the base came from.
 */
#include "game/effects/attacks/elemental_damage_coefs.h"

#include "engine/serial/archive.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"

namespace torvane {

namespace Names = CharacteristicsNames;

void ElementalDamageCoefs::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _weaponFireDamageCoef, _weaponIceDamageCoef, _weaponPoisonDamageCoef,
                 _weaponElectricDamageCoef);
}

void ElementalDamageCoefs::WriteTo(ParametersDataCollection& parameters, std::string_view baseDamageKey) const {
  // Read once before the writes: a base of 50 with a fire share of 0.2 stores 10. A share of 0
  // still overwrites the old entry.
  const float base = parameters.FloatOr(baseDamageKey);
  parameters.SetFloat(Names::WeaponFireDMG, base * _weaponFireDamageCoef);
  parameters.SetFloat(Names::WeaponIceDMG, base * _weaponIceDamageCoef);
  parameters.SetFloat(Names::WeaponPoisonDMG, base * _weaponPoisonDamageCoef);
  parameters.SetFloat(Names::WeaponElectricDMG, base * _weaponElectricDamageCoef);
}

}  // namespace torvane
