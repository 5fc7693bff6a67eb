#pragma once

#include "engine/base/ordered_map.h"
#include "engine/serial/enum_names.h"
#include "game/data/parameters/parameter.h"
#include "game/prelude.h"

namespace torvane {

class AbilitiesTokenCostConfig;

/// The names that ability chests and the code share.
namespace PoolConstants {

inline constexpr char tokenCommon[] = "tokenCommon";
inline constexpr char tokenLife[] = "tokenLife";
inline constexpr char tokenMagic[] = "tokenMagic";
inline constexpr char tokenMain[] = "tokenMain";
inline constexpr char tokenMelee[] = "tokenMelee";
inline constexpr char tokenThrow[] = "tokenThrow";

inline constexpr char CountPriest[] = "CountPriest";
inline constexpr char CountDemon[] = "CountDemon";
inline constexpr char CountSharp[] = "CountSharp";
inline constexpr char CountDark[] = "CountDark";
inline constexpr char CountVeryDark[] = "CountVeryDark";
inline constexpr char CountGunsmith[] = "CountGunsmith";

inline constexpr char UsedSkillList[] = "UsedSkillList";
inline constexpr char UsedPristList[] = "UsedPriestList";
inline constexpr char UsedDemonList[] = "UsedDemonList";
inline constexpr char UsedSharpList[] = "UsedSharpList";
inline constexpr char ViewSkillList[] = "ViewSkillList";
inline constexpr char ViewSharpList[] = "ViewSharpList";
inline constexpr char TotalPrefix[] = "Total_";

inline constexpr char MainChest[] = "MainChest";
inline constexpr char HardChest[] = "HardChest";
inline constexpr char HonestSkill[] = "HonestSkill";
inline constexpr char Chapter1_roll_skills[] = "Chapter1_roll_skills";
inline constexpr char PriestChest[] = "PriestChest";
inline constexpr char DemonChest[] = "DemonChest";
inline constexpr char DungeonPriestChest[] = "PriestDungeon";
inline constexpr char DungeonDemonChest[] = "DemonDungeon";
inline constexpr char HardChapterBuff[] = "HardChapterBuff";

inline constexpr char PlayInChapter[] = "PlayInChapter";
inline constexpr char PlayInHard[] = "PlayInHard";
inline constexpr char CountBuff[] = "CountBuff";

}  // namespace PoolConstants

/// Why an ability was shown or picked.
enum class AbilitySource { Empty, Angel, Demon, Sharper, Priest, LevelUp, Gunsmith, HardMode };
TORVANE_ENUM(AbilitySource, Empty, Angel, Demon, Sharper, Priest, LevelUp, Gunsmith, HardMode);

/// An ability that the hero picked in his run, and what offered it.
struct PickedAbilityInfo {
  void Describe(Archive& archive);

  std::string AbilityName;
  torvane::AbilitySource AbilitySource = torvane::AbilitySource::Empty;
};

/// The counters and picks of a run, which the loot rows of ability offers read.
class AbilitiesPoolData : public Object {
 public:
  void Describe(Archive& archive) override;

  void AddTokenParams();
  void AddNPCParams();
  void AddAbilitiesParameters(const AbilitiesTokenCostConfig& tokenConfig);
  void AddParam(std::string_view key, int value) { Ints.push_back(New<ParameterInt>(key, value)); }
  void AddParam(std::string_view key, float value) { Floats.push_back(New<ParameterFloat>(key, value)); }
  void AddParam(std::string_view key, std::string value) {
    Strings.push_back(New<ParameterString>(key, std::move(value)));
  }
  /// Sets a counter that is still 0.
  void ChangeParam(std::string_view paramName, int value);
  void AddDemonCount() { ChangeParam(PoolConstants::CountDemon, 2); }
  void AddPickedAbility(std::string_view abilityName, AbilitySource abilitySource) {
    PickedAbilities.push_back({std::string(abilityName), abilitySource});
  }

  /// A key that is not listed gets a counter of its own, which no chest sees and `Reset` leaves alone.
  Ref<ParameterInt> GetIntParam(std::string_view key);
  Ref<ParameterFloat> GetFloatParam(std::string_view key);
  /// The six token counters, as they stand.
  OrderedMap<std::string, int> GetAbilityTokens();
  void Reset();

  FloatParameters Floats;
  IntParameters Ints;
  StringParameters Strings;
  std::vector<PickedAbilityInfo> PickedAbilities;
  /// Those of the offer being built.
  std::vector<PickedAbilityInfo> ShownAbilities;

 private:
  OrderedMap<std::string, Shared<ParameterFloat>> _floatCache;
  OrderedMap<std::string, Shared<ParameterInt>> _intCache;
};

}  // namespace torvane
