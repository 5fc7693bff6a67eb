#pragma once

#include <optional>

#include "game/data/local_data_base.h"

namespace torvane {

class SpellGunComponent;

/// Applies the developer cheats to the hero as they are switched. There is one for each room.
class CheatApplier : public Object {
 public:
  void Apply(LocalDataBase& database);

 private:
  void SwitchZeroDamage(LocalDataBase& database, const SpellGunComponent& guns);

  LocalDataBase::Cheat _currentCheats;
  /// What the main weapon dealt before it was disarmed.
  std::optional<float> _playerBasicWeaponDamage;
};

}  // namespace torvane
