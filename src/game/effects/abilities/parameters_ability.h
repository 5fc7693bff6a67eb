#pragma once

#include "game/data/parameters/characteristics_parameter.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/passives/player_passive_ability.h"

namespace torvane {

/// An ability that, beside its real work, adds to the hero's parameters: usually its price.
class ParametersAbility : public PlayerPassiveAbility, public virtual ICharacteristicsModifierAbility {
 public:
  ParametersAbility() { EventTypes = {EventType::CharacteristicsModifierAbility}; }
  void Describe(Archive& archive) override;
  void InitCharacteristics(const Ref<Entity>& target, const Ref<EntityManager>& entityManager, bool isStart) override;
  void DeinitCharacteristics(const Ref<Entity>& target, const Ref<EntityManager>& entityManager);

 private:
  std::vector<CharacteristicsParameter> _parameters;
};

}  // namespace torvane
