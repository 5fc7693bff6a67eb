/*
 * Turns a button press into a tooltip request to TooltipHelper, with the button's own object as
 * the target. Start subscribes the virtual ShowTooltip, so the subclasses replace what a press
 * shows and keep the wiring. Keys and parameters are read at the moment of the press, so other
 * code may change them up to then.
 */
#include "game/ui/tooltips/tooltip_button.h"

#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/progression/int_array_container.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/save/save_game.h"
#include "game/ui/tooltips/tooltip_helper.h"

namespace torvane {

TORVANE_TYPE(TooltipButton);
TORVANE_TYPE(TooltipItemParam);
TORVANE_TYPE(TooltipLevelButton);

void TooltipButton::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _button);
  TORVANE_FIELDS(archive, _screenName, Key, Group, DescriptionKey, DescriptionGroup);
}

void TooltipButton::Start() {
  if (!_button) _button = GetComponent<Button>();
  _button->OnClick.Subscribe(this, &TooltipButton::ShowTooltip);
}

void TooltipButton::ShowTooltip() {
  _soundManager->OneShotSound(SoundsVariables::Click);
  ShowOn(_screenName);
}

void TooltipButton::ShowOn(const std::string& screenName) {
  // The description key alone decides the form: without it Key is the whole text, and with it Key
  // becomes the header.
  if (DescriptionKey.empty()) {
    _tooltipHelper->ShowToolTip(GetSceneObject(), Key, Group, screenName);
  } else {
    _tooltipHelper->ShowToolTipWithHeader(GetSceneObject(), Key, Group, DescriptionKey, DescriptionGroup, screenName);
  }
}

void TooltipItemParam::ShowTooltip() {
  _soundManager->OneShotSound(SoundsVariables::Click);
  // The text is translated here because the helper's calls that take keys have no place for
  // parameters; the finished strings then go through the variant that does not translate.
  const std::string body = Parameters.empty()
                               ? Helpers::TryGetTranslation(DescriptionKey, DescriptionGroup)
                               : Helpers::TryGetTranslation(DescriptionKey, DescriptionGroup, Parameters);
  _tooltipHelper->ShowToolTipWithHeaderNotTranslate(GetSceneObject(), Helpers::TryGetTranslation(Key, Group), body,
                                                    _screenName);
}

void TooltipLevelButton::Describe(Archive& archive) {
  TooltipButton::Describe(archive);
  TORVANE_KEYS(archive, "term", _maxLevelKey);
}

void TooltipLevelButton::ShowTooltip() {
  // The highest level equals the number of entries in the progression: with 50 entries, the other
  // text appears at level 50. Both branches use the standard tooltip screen, whatever _screenName
  // holds.
  if (_saveGame->PlayerLevel() == std::ssize(_metaProgression->Values)) {
    _tooltipHelper->ShowToolTip(GetSceneObject(), _maxLevelKey);
  } else {
    ShowOn(ScreensNames::Tooltip);
  }
}

}  // namespace torvane
