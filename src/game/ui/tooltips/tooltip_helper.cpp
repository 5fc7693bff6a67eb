/*
 * Builds the data for a tooltip and opens the named screen with it. The calls that take keys
 * translate them first, and the data ends up in Show by every path. The screen manager is handed
 * in through SetScreenManager, and a request made while there is none is dropped without a
 * message. Where the bubble finally stands is decided by the panel, which reads the target and the
 * side from the data.
 */
#include "game/ui/tooltips/tooltip_helper.h"

#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

// Looking up a key alone is a separate overload, so a blank group is left out of the call and not
// passed on as a group name.
std::string Translate(const std::string& key, const std::string& group) {
  return IsBlank(group) ? Helpers::TryGetTranslation(key) : Helpers::TryGetTranslation(key, group);
}

// A tooltip may have no target. The null rect then travels with the data, and TooltipPanel::Place
// uses the origin of its own space instead.
Ref<RectTransform> RectOf(const Ref<SceneObject>& target) { return target ? RectTransform::Of(*target) : nullptr; }

}  // namespace

void TooltipHelper::ShowToolTip(const Ref<SceneObject>& target, const std::string& key, const std::string& group,
                                const std::string& screenName, TooltipType tooltipType,
                                Shared<ITooltipData> tooltipData) {
  // The text is final from here on, so the variant that does not translate can do the rest.
  ShowToolTipNotTranslate(target, Translate(key, group), screenName, tooltipType, std::move(tooltipData));
}

void TooltipHelper::ShowToolTipWithHeader(const Ref<SceneObject>& target, const std::string& headerKey,
                                          const std::string& headerGroup, const std::string& descriptionKey,
                                          const std::string& descriptionGroup, const std::string& screenName,
                                          Shared<ITooltipData> tooltipData, TooltipSide side) {
  ShowToolTipWithHeaderNotTranslate(target, Translate(headerKey, headerGroup),
                                    Translate(descriptionKey, descriptionGroup), screenName, std::move(tooltipData),
                                    side);
}

void TooltipHelper::ShowToolTipNotTranslate(const Ref<SceneObject>& target, std::string text,
                                            const std::string& screenName, TooltipType tooltipType,
                                            Shared<ITooltipData> tooltipData, Ref<RectTransform> clearOf,
                                            TooltipSide side) {
  // The constructor takes only the text, the target and the type. The other fields have to be
  // filled in before Show, since the screen is given this same object.
  const auto data = New<TooltipScreenData>(std::move(text), RectOf(target), tooltipType);
  data->TooltipData = std::move(tooltipData);
  data->ClearOf = std::move(clearOf);
  data->Side = side;
  Show(screenName, data);
}

void TooltipHelper::ShowToolTipWithHeaderNotTranslate(const Ref<SceneObject>& target, std::string header,
                                                      std::string body, const std::string& screenName,
                                                      Shared<ITooltipData> tooltipData, TooltipSide side) {
  // The header takes the place of the single text. TooltipPanel shows it above the body if there
  // is one, and as the main text if the body is empty.
  const auto data = New<TooltipScreenData>(std::move(header), RectOf(target));
  data->TranslatedDescription = std::move(body);
  data->TooltipData = std::move(tooltipData);
  data->Side = side;
  Show(screenName, data);
}

void TooltipHelper::ShowToolTipUnder(const Ref<SceneObject>& target, const std::string& key) {
  const auto data = New<TooltipScreenData>(Translate(key, {}), RectOf(target));
  // The side is a wish: TooltipPanel::Place puts the bubble above the target if it would not fit
  // underneath.
  data->Side = TooltipSide::Under;
  Show(ScreensNames::Tooltip, data);
}

void TooltipHelper::ShowConsumableTooltip(const Ref<SceneObject>& target, const std::string& consumableName,
                                          TooltipSide side) {
  using namespace LocalizationAliases;
  _soundManager->OneShotSound(SoundsVariables::Click);
  // The keys are built in two steps: the consumable's localization key goes into the opening
  // pattern to give the header key, and that result goes into the ending pattern to give the
  // description key. Both terms are looked up in the tooltips group, so a new consumable needs
  // both there.
  const std::string headerKey = Format(TooltipOpening, GetResourceLocalizationKey(consumableName));
  // The null stands for the tooltip data, which has to be passed to reach the side after it.
  ShowToolTipWithHeader(target, headerKey, TooltipsGroup, Format(DescriptionEnding, headerKey), TooltipsGroup,
                        ScreensNames::Tooltip, nullptr, side);
}

void TooltipHelper::Show(const std::string& screenName, const Shared<TooltipScreenData>& data) {
  if (_screenManager) _screenManager->ShowScreen(screenName, data);
}

}  // namespace torvane
