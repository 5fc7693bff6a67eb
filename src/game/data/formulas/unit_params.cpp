/*
 * Looks up an ability modifier for an entity by passing its characteristics to the other overload.
 */
#include "game/data/formulas/unit_params.h"

#include "game/battle/components/characteristics_component.h"

namespace torvane {

float AbilityParams::GetSkillParam(std::string_view name, const Ref<Entity>& player) {
  return GetSkillParam(name, CharacteristicsComponent::Of(player));
}

}  // namespace torvane
