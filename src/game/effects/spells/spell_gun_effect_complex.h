#pragma once

#include "game/effects/base_effect.h"

namespace torvane {

/// A spell made of several effects.
class SpellGunEffectComplex : public BaseEffect {
 public:
  /// Frees the aim if the spell has locked it, and ends this use.
  void InterruptSpell();
};

}  // namespace torvane
