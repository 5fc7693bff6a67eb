#pragma once

#include "game/prelude.h"

namespace torvane {

class BaseAiState;
class BaseEffectHelperLinks;
class CharacteristicsComponent;
class IStateCondition;
class LocalDataBase;
class MonsterAI;
class RotationalModeService;

/// Turns a character's parameters into its cycle of states.
class MonsterAiBuilder : public Object {
 public:
  using States = std::vector<Shared<BaseAiState>>;
  using Characteristics = Ref<CharacteristicsComponent>;

  /// The "TypeAI" of an ally that fights what is near itself, where the others guard the hero.
  static constexpr char WarriorMovement[] = "AI_pWarrior";

  /// Movement, telegraph and attack. It also works out the character's base damages afresh.
  States Build(const Ref<MonsterAI>& context, const Characteristics& characteristics) const;
  States BuildPlayerFollowMovement(const Ref<MonsterAI>& context, const Characteristics& characteristics) const;
  /// Whether the attack of that name is made as a jump.
  static bool IsJumpAttack(std::string_view attackType);

 private:
  Shared<BaseAiState> CreateMovement(std::string_view movementType, std::string_view attackType,
                                     const Ref<MonsterAI>& context, const Characteristics& characteristics) const;
  static Shared<IStateCondition> CreateMovementCondition(std::string_view attackType, const Ref<MonsterAI>& context,
                                                         const Characteristics& characteristics);
  Shared<BaseAiState> CreateBeforeAttack(const Ref<MonsterAI>& context, const Characteristics& characteristics) const;
  Shared<BaseAiState> CreateAttack(std::string_view attackType, const Ref<MonsterAI>& context,
                                   const Characteristics& characteristics) const;

  Inject<LocalDataBase> _localDb;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<BaseEffectHelperLinks> _helperLinks;
};

}  // namespace torvane
