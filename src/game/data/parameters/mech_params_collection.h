#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "game/prelude.h"

namespace torvane {

/// A text that switches a special behaviour on, such as "addSuicide" or "addDeathSpawn(slime;slime)".
struct MonsterMechParam {
  static constexpr int NonePhaseIndex = -1;

  void Describe(Archive& archive);

  /// The boss phase that the mechanic belongs to.
  int PhaseIndex = NonePhaseIndex;
  std::string Mech;
};

/// The mechanics of a monster, an item or a skin.
class MechParamsCollection : public Object {
 public:
  void Describe(Archive& archive) override;
  Shared<MechParamsCollection> GetClone() const;

  void Add(std::string_view mech, int phaseIndex = MonsterMechParam::NonePhaseIndex) {
    Add({phaseIndex, std::string(mech)});
  }
  void Add(MonsterMechParam param) { MechParams.push_back(std::move(param)); }
  /// Removes the mechanics of a phase from the list. What `Get` has found, or `InitCache` has seen, is still found by
  /// `Get` afterwards: a boss that returns to a phase relies on it.
  void Remove(int phaseIndex);
  void InitCache();

  /// Null when the mechanic is off.
  const MonsterMechParam* Get(std::string_view mech, int phaseIndex = MonsterMechParam::NonePhaseIndex) const;
  const MonsterMechParam& Get(int position) const;
  /// The first mechanic, of any phase, that begins with the prefix; empty when there is none.
  std::string GetByNamePart(std::string_view prefix, int phaseIndex = MonsterMechParam::NonePhaseIndex) const;
  int Count() const { return static_cast<int>(MechParams.size()); }

  /// The arguments between the brackets, which are separated by ";".
  static std::vector<std::string> ParseMechParamsWithBracketsParams(std::string_view mech, std::string_view start = "(",
                                                                    std::string_view end = ")");
  /// The whole text between the brackets.
  static std::string ParseMechParamWithBracketsParams(std::string_view mech, std::string_view start = "(",
                                                      std::string_view end = ")");

  std::vector<MonsterMechParam> MechParams;

 private:
  using MechParamKey = std::pair<std::string, int>;

  mutable std::map<MechParamKey, MonsterMechParam> _mechParamsAsDict;
};

}  // namespace torvane
