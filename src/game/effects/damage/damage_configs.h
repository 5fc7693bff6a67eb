#pragma once

#include <array>
#include <optional>

#include "game/prelude.h"

namespace torvane {

class BaseEffect;

/// The damage of one attack other than a main-weapon shot: worked out once, and dealt to each target.
struct NormalDamageConfig {
  float Damage = 0;
  /// How far it pushes. Only the hero's attacks do.
  float Repulsion = 0;
};

/// A status, and how strongly an attack inflicts it.
struct ElementalEffectData {
  Ref<BaseEffect> Effect;
  /// At 0 it is not inflicted.
  float Damage = 0;
  std::optional<float> FreezeTime;
};

/// The statuses that one attack inflicts, one of each element.
struct ElementalDamageConfig {
  ElementalEffectData periodicFireDamageActiveEffectData;
  ElementalEffectData periodicIceDamageActiveEffectData;
  ElementalEffectData periodicPoisonDamageActiveEffectData;
  ElementalEffectData periodicElectricDamageActiveEffectData;
};

/// A running effect, and the strength that it takes to displace it.
struct EffectStackElement {
  std::optional<int> StackId;
  float Value = 0;
};

}  // namespace torvane
