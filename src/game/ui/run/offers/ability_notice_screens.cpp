/*
 * Fills and reveals two notices about abilities that the hero receives, looking up icons and texts
 * by ability name. Both keep their content transparent while it is filled in. BoosterAbilityScreen
 * waits, fills everything and shows it in one step; if an exception is thrown on the way, it
 * raises its error flag and closes itself. AddedAbilitiesScreen loads its panels and queues their
 * fades in one sequence, which hands input back at its end.
 */
#include "game/ui/run/offers/ability_notice_screens.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/text/localization_aliases.h"
#include "game/ui/run/abilities/ability_texts.h"
#include "game/ui/run/offers/encounter_screen_data.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {

namespace {

constexpr float kPanelFadeTime = 0.3f;

}  // namespace

TORVANE_TYPE(BoosterAbilityScreen);
TORVANE_TYPE(AbilityPanel);
TORVANE_TYPE(AddedAbilitiesScreen);

void BoosterAbilityScreen::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _abilityIcon, _abilityName, _abilityDescription, _boosterIcon, _boosterName, _canvasGroup);
}

// Returns without waiting for the reveal, so IsError() stays false at least until the delay in
// Reveal() has passed. Clearing the flag here makes it speak for the latest data only.
void BoosterAbilityScreen::SetData(Shared<IScreenData> screenData) {
  _isError = false;
  Reveal(screenData.As<BoosterAbilityScreenData>()).Forget();
}

Task<> BoosterAbilityScreen::Reveal(Shared<BoosterAbilityScreenData> data) {
  _canvasGroup->alpha = 0;
  // Waiting first lets a failure close the screen after the manager has opened it.
  co_await DelayRealtime(DisappearanceDuration());
  try {
    _abilityIcon->SetSprite(_abilityIcons->GetSprite(data->EffectName));
    AbilityTexts::Show(data->EffectName, _abilityName, _abilityDescription);
    _boosterIcon->SetSprite(_itemIcons->GetSprite(data->ActiveBooster));
    _boosterName->SetText(Helpers::TryGetTranslation(data->ActiveBooster, LocalizationAliases::InteractiveObjectGroup));
    // Comes last, so that a lookup that throws leaves the notice transparent instead of half
    // filled.
    _canvasGroup->alpha = 1;
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError("Error in BoosterAbilityScreen");
    FirebaseAnalyticsWrapper::LogError(DescribeException(error));
    // Set before Close(), so that whatever the closing runs can already read it.
    _isError = true;
    Close();
  }
}

void AbilityPanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _icon, _nameText, _descriptionText, _canvasGroup);
}

void AbilityPanel::LoadAbilityPanel(const std::string& abilityName, StringSpriteRefPairContainer& abilityIcons) {
  _canvasGroup->alpha = 0;
  _icon->SetSprite(abilityIcons.GetSprite(abilityName));
  AbilityTexts::Show(abilityName, _nameText, _descriptionText);
}

Tween AbilityPanel::Fade(float endValue, float duration) {
  return UiTweens::Fade(_canvasGroup, endValue, duration).SetUnscaled();
}

void AddedAbilitiesScreen::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _abilityPanels, _canvasGroup);
}

Task<> AddedAbilitiesScreen::SetDataAsync(Shared<IScreenData> screenData) {
  const auto data = screenData.As<AddedAbilitiesScreenData>();
  if (!data) co_return;
  _canvasGroup->interactable = false;
  const Tween reveal = Tweens::Sequence(this).SetUnscaled();
  // The shorter list sets the count: five abilities on three panels show the first three, and two
  // abilities leave the third panel untouched.
  for (size_t i = 0; i < std::min(data->Abilities.size(), _abilityPanels.size()); ++i) {
    _abilityPanels[i]->LoadAbilityPanel(data->Abilities[i], *_abilityIcons);
    reveal.Append(_abilityPanels[i]->Fade(1, kPanelFadeTime));
  }
  // Runs after the last fade: three panels at 0.3 each give input back after 0.9.
  reveal.AppendCallback({this, [this] { _canvasGroup->interactable = true; }});
}

}  // namespace torvane
