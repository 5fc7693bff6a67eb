#pragma once

#include <string>

#include "engine/base/ordered_set.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class LocalDataBase;

/// Sums the running values that abilities have registered as bonuses to the main weapon's speed.
class PlayeMainWeaponAttackSpeedBonusManager : public Object {
 public:
  void SetAttackSpeedBonusTag(std::string_view tag) { _attackSpeedBonusTagList.insert(tag); }
  float GetAttackSpeedBonusCoef() const;

 private:
  Inject<LocalDataBase> _localDataBase;
  OrderedSet<std::string> _attackSpeedBonusTagList;
};

}  // namespace torvane
