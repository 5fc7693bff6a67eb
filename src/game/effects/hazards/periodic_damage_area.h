#pragma once

#include "engine/base/maths.h"
#include "game/effects/base_effect.h"
#include "game/effects/effect_roles.h"

namespace torvane {

/// A patch of floor that hurts again and again.
class PeriodicDamageArea : public TickableEffect, public virtual IWeaponEffect, public virtual IHaveDamageInRange {
 public:
  using TickableEffect::SetData;
  void SetData(Vector3 position);
};

}  // namespace torvane
