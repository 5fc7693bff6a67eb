#pragma once

#include "game/core/ecs/entity.h"

namespace torvane {

/// The state of the hero's main weapon.
class ShootingComponent : public BaseComponent {
 public:
  struct Data {
    /// While set, a finished wind-up does not fire.
    bool LockShooting = false;
  };

  Data data;
};

/// Whom a character is aiming at.
class AimComponent : public BaseComponent {
 public:
  static constexpr int kNobody = -1;

  struct Data {
    void Reset() {
      aimEnemyId = kNobody;
      SpellAimPos = {};
    }

    int shooterId = 0;
    int aimEnemyId = 0;
    Vector3 SpellAimPos;
    /// Set by a spell cast: the aim may not be rewritten.
    bool LockAim = false;
  };

  void Reset() { data.Reset(); }

  Data data;
};

}  // namespace torvane
