#pragma once

#include "game/core/text/localization_aliases.h"
#include "game/prelude.h"
#include "game/ui/tooltips/tooltip_screen_data.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace torvane {

class TooltipHelper;

/// The names and descriptions of abilities, as every screen shows them.
namespace AbilityTexts {

inline constexpr const char* Group = LocalizationAliases::AbilitiesGroup;

/// False for the effects that work unseen, named with a leading '$': they have no icon, name or description.
bool IsShown(std::string_view ability);

/// Either text may be absent.
void Show(const std::string& ability, const Ref<Text>& name, const Ref<Text>& description);
void ShowTooltip(TooltipHelper& tooltips, const Ref<SceneObject>& target, const std::string& ability,
                 TooltipSide side = TooltipSide::TowardTheMiddle);

}  // namespace AbilityTexts
}  // namespace torvane
