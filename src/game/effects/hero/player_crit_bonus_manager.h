#pragma once

#include <string>

#include "engine/base/ordered_set.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class LocalDataBase;

/// Sums the running values that abilities have registered as bonuses to the hero's critical hits.
class PlayerCritBonusManager : public Object {
 public:
  void OnInjected() override;

  void SetCritBonusChanceTag(std::string_view tag) { _critBonusChanceTagList.insert(tag); }
  void SetCritBonusCoefTag(std::string_view tag) { _critBonusCoefTagList.insert(tag); }
  float GetCritBonusChance() const;
  float GetCritBonusCoef() const;

 private:
  Inject<LocalDataBase> _localDataBase;
  OrderedSet<std::string> _critBonusChanceTagList;
  OrderedSet<std::string> _critBonusCoefTagList;
};

}  // namespace torvane
