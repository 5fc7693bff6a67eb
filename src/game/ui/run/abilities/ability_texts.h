#pragma once

#include "game/core/text/localization_aliases.h"
#include "game/prelude.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace torvane {

class TooltipHelper;

/// The names and descriptions of abilities, as every screen shows them.
namespace AbilityTexts {

inline constexpr const char* Group = LocalizationAliases::AbilitiesGroup;

/// Either text may be absent.
void Show(const std::string& ability, const Ref<Text>& name, const Ref<Text>& description);
void ShowTooltip(TooltipHelper& tooltips, const Ref<SceneObject>& target, const std::string& ability);

}  // namespace AbilityTexts
}  // namespace torvane
