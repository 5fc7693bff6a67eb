#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/enum_names.h"
#include "game/data/parameters/parameter.h"

namespace torvane {

/// Why an ability was shown or picked.
enum class AbilitySource { Empty, Angel, Demon, Sharper, Priest, LevelUp, Gunsmith, HardMode };
TORVANE_ENUM(AbilitySource, Empty, Angel, Demon, Sharper, Priest, LevelUp, Gunsmith, HardMode);

struct PickedAbilityInfo {
  std::string AbilityName;
  torvane::AbilitySource AbilitySource = torvane::AbilitySource::Empty;
};

/// The counters and picks of a run, which the loot rows of ability offers read.
class AbilitiesPoolData : public Object {
 public:
  void Reset() {
    for (const auto& parameter : Floats) parameter->Value = 0;
    for (const auto& parameter : Ints) parameter->Value = 0;
    PickedAbilities.clear();
  }

  FloatParameters Floats;
  IntParameters Ints;
  StringParameters Strings;
  std::vector<PickedAbilityInfo> PickedAbilities;
  /// Those of the offer being built.
  std::vector<PickedAbilityInfo> ShownAbilities;
};

/// Draws the abilities that a run offers, and records the picks.
class AbilitiesPoolManager : public Object {
 public:
  void PickAbility(std::string_view abilityName, AbilitySource source);
  void ClearShownAbilities() { PoolData->ShownAbilities.clear(); }
  void Reset() {
    if (PoolData) PoolData->Reset();
  }

  Shared<AbilitiesPoolData> PoolData = New<AbilitiesPoolData>();
};

}  // namespace torvane
