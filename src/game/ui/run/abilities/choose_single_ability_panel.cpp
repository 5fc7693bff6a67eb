/*
 * Shows an offer as a set of cards and hands the tapped one to ChooseAbilityImpl. UpdateAbilities
 * passes the data on and has the offer generated, InitButtons checks it and sets up the reroll,
 * and UpdateButtons fills the cards, again after a reroll. ChooseAbilityFadeImpl fades the cards
 * in and keeps the buttons locked meanwhile. A subclass can change what a tap does by overriding
 * the button methods.
 */
#include "game/ui/run/abilities/choose_single_ability_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/counters/top_resources_panel.h"
#include "game/ui/run/abilities/ability_views.h"
#include "game/ui/run/abilities/choose_ability_impl.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

namespace {

constexpr float kCardFadeTime = 0.2f;

}  // namespace

TORVANE_TYPE(ChooseSingleAbilityPanel);

ChooseAbilityFadeImpl::ChooseAbilityFadeImpl(const std::vector<Ref<AbilityButton>>& cards,
                                             const std::vector<Ref<BetterButton>>& rerollButtons,
                                             const Ref<CanvasGroup>& buttonsPanel)
    : _activateButtons(rerollButtons) {
  for (const Ref<AbilityButton>& card : cards) {
    _activateButtons.push_back(card->MainAbilityButton());
    if (const auto group = card->MainAbilityButton()->GetComponent<CanvasGroup>()) _buttonCanvasGroups.push_back(group);
  }
  // Added last, so the panel fades in after the cards.
  if (buttonsPanel) _buttonCanvasGroups.push_back(buttonsPanel);
}

// Fades the groups in one after another and unlocks the buttons at the end: three active cards and
// the panel take 4 * 0.2 = 0.8 seconds. Switched-off groups add no pause. The previous sequence is
// killed first, so its final callback cannot unlock the buttons early.
void ChooseAbilityFadeImpl::ActivateFadeVisibility() {
  if (_buttonCanvasGroups.empty()) return;
  _lastSequence.Kill();
  _lastSequence = Tweens::Sequence(_buttonCanvasGroups.front()).SetUnscaled();
  SetButtonsActive(false);
  for (const Ref<CanvasGroup>& group : _buttonCanvasGroups) {
    group->alpha = 0;
    if (group->GetSceneObject()->ActiveSelf()) _lastSequence.Append(UiTweens::Fade(group, 1, kCardFadeTime));
  }
  _lastSequence.AppendCallback({this, [this] { SetButtonsActive(true); }});
}

void ChooseAbilityFadeImpl::SetButtonsActive(bool flag) {
  for (const Ref<BetterButton>& button : _activateButtons) button->SetInteractable(flag);
}

void ChooseSingleAbilityPanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _chooseAbilityImpl, _abilityButtons, _rerollButtons, _topResourcesPanel, _buttonsPanel);
}

void ChooseSingleAbilityPanel::Awake() {
  _fadeImpl = New<ChooseAbilityFadeImpl>(_abilityButtons, _rerollButtons, _buttonsPanel);
}

void ChooseSingleAbilityPanel::UpdateAbilities(const Shared<ChooseAbilityData>& data, const Action<>& onChoose) {
  // Kept for UpdateButtons, which a reroll calls without arguments.
  _abilitiesCount = data->OptionsNumber;
  _chooseAbilityImpl->ReInit(data, onChoose, {this, &ChooseSingleAbilityPanel::UpdateButtons},
                             {this, &ChooseSingleAbilityPanel::OnRerrolButtonClick});
  _chooseAbilityImpl->GenerateEffects();
  InitButtons(onChoose, data->OptionsNumber);
}

void ChooseSingleAbilityPanel::InitButtons(const Action<>& onChoose, int optionsNumber) {
  // The owner is told first, then the exception keeps the caller from going on to show the screen.
  if (ChooseAbilityImpl::IsErrorSequence(_chooseAbilityImpl->ChosenEffects)) {
    onChoose();
    throw std::runtime_error("[CHOOSE ABILITY] Have null abilities in screen");
  }
  const bool canReroll = _chooseAbilityImpl->IsValidReroll();
  // Comes before InitReroll, which may hide the video button again when no video is available.
  for (const Ref<BetterButton>& button : _rerollButtons) button->GetSceneObject()->SetActive(canReroll);
  _topResourcesPanel->GetSceneObject()->SetActive(canReroll);
  if (canReroll) _chooseAbilityImpl->InitReroll();
  UpdateButtons();
}

void ChooseSingleAbilityPanel::UpdateButtons() {
  const ChooseAbilityImpl::Names& offer = _chooseAbilityImpl->ChosenEffects;
  for (int i = 0; i < Count(_abilityButtons); ++i) {
    // With 5 cards, 3 options and 2 names in the offer, only cards 0 and 1 are used.
    const bool isUsed = i < _abilitiesCount && i < Count(offer);
    _abilityButtons[i]->InitSingleButton(isUsed, isUsed ? offer[i] : "",
                                         {this, [this, i] { OnAbilityButtonClick(i); }});
  }
  // After the cards, for it passes over those that are switched off.
  _fadeImpl->ActivateFadeVisibility();
}

void ChooseSingleAbilityPanel::OnAbilityButtonClick(int index) {
  // Locks the cards at once, so that a second tap cannot take another ability from the same offer.
  _fadeImpl->SetButtonsActive(false);
  _chooseAbilityImpl->SelectAbility(index);
}

}  // namespace torvane
