/*
 * Turns an ability's type name into translation keys. Labels receive the translated text, while
 * the tooltip helper receives the keys and their group.
 */
#include "game/ui/run/abilities/ability_texts.h"

#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/ui/tooltips/tooltip_helper.h"

namespace torvane::AbilityTexts {

namespace {

// ActiveEffectHeal, for example, gives ActiveEffectHeal_description.
std::string DescriptionKey(const std::string& ability) { return ability + "_description"; }

}  // namespace

// Only the first character counts, so an empty name passes as shown.
bool IsShown(std::string_view ability) { return !ability.starts_with('$'); }

void Show(const std::string& ability, const Ref<Text>& name, const Ref<Text>& description) {
  if (name) name->SetText(Helpers::TryGetTranslation(ability, Group));
  if (description) description->SetText(Helpers::TryGetTranslation(DescriptionKey(ability), Group));
}

void ShowTooltip(TooltipHelper& tooltips, const Ref<SceneObject>& target, const std::string& ability,
                 TooltipSide side) {
  // The bare ability name serves as the key of the header.
  tooltips.ShowToolTipWithHeader(target, ability, Group, DescriptionKey(ability), Group, ScreensNames::Tooltip, nullptr,
                                 side);
}

}  // namespace torvane::AbilityTexts
