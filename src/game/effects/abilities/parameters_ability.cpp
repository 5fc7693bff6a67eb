/*
 * Adds a configured list of parameters to a target and takes the same list off again.
 */
#include "game/effects/abilities/parameters_ability.h"

#include "engine/serial/archive.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/effects/helpers/effect_targets.h"

namespace torvane {

void ParametersAbility::Describe(Archive& archive) {
  PlayerPassiveAbility::Describe(archive);
  TORVANE_FIELDS(archive, _parameters);
}

void ParametersAbility::InitCharacteristics(const Ref<Entity>& target, const Ref<EntityManager>& entityManager,
                                            bool isStart) {
  // `isStart` plays no part: the list is applied alike for either value.
  MainParamsOf(target).ApplyParams(ConvertCharacteristicsParameterToParameterFloat(_parameters));
}

void ParametersAbility::DeinitCharacteristics(const Ref<Entity>& target, const Ref<EntityManager>& entityManager) {
  // Converted afresh, so this undoes InitCharacteristics only while `_parameters` is unchanged
  // between the two calls.
  MainParamsOf(target).TakeOffParams(ConvertCharacteristicsParameterToParameterFloat(_parameters));
}

}  // namespace torvane
