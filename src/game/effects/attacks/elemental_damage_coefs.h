#pragma once

#include "game/prelude.h"

namespace torvane {

class ParametersDataCollection;

/// The shares of a base damage that an attack inflicts as each element.
struct ElementalDamageCoefs {
  /// Lists them among the attack's own fields.
  void Describe(Archive& archive);
  /// Stores them where the hero's damage operations read them.
  void WriteTo(ParametersDataCollection& parameters, std::string_view baseDamageKey) const;

  float _weaponFireDamageCoef = 0;
  float _weaponIceDamageCoef = 0;
  float _weaponPoisonDamageCoef = 0;
  float _weaponElectricDamageCoef = 0;
};

}  // namespace torvane
