#pragma once

#include "game/core/ecs/base_system.h"

namespace torvane {

/// Fires the hero's spell guns, and keeps their cooldowns.
class SpellGunSystem : public BaseSystem {
 public:
  void Start() override;
  void Stop() override;
  /// Ends the slot's cooldown.
  void CallResetSpellGunUsing(int slot);
};

}  // namespace torvane
