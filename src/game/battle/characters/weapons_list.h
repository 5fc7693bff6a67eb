#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;

/// How one main weapon looks and fires.
class WeaponForItem : public Object {
 public:
  std::string itemName;
  Shared<BaseEffect> CustomSpell;
};

/// The records of all main weapons.
class WeaponsList : public Asset {
 public:
  /// Empty, with an error in the log, for an unknown id.
  Ref<WeaponForItem> GetWeaponConfigById(std::string_view id) const;
};

}  // namespace torvane
