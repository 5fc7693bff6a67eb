// "MultipleAbilitiesChoose": several abilities are picked from one offer.

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/local_data_base.h"
#include "game/guild/boss_lair/boss_lair_mode_data.h"
#include "game/run/player_progress.h"
#include "game/ui/run/abilities/ability_texts.h"
#include "game/ui/run/abilities/ability_views.h"
#include "game/ui/run/abilities/choose_ability_impl.h"
#include "game/ui/run/abilities/choose_single_ability_panel.h"
#include "game/ui/screens/modal_screen_base.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {
namespace {

/// How long the player has for second thoughts once every slot is filled.
constexpr float kApplyDelay = 1;

/// A tapped card sends a copy of itself to the next free slot, and a second tap calls it back.
class ChooseMultipleAbilitiesPanel : public ChooseSingleAbilityPanel {
 public:
  void Describe(Archive& archive) override {
    ChooseSingleAbilityPanel::Describe(archive);
    TORVANE_FIELDS(archive, _toPoints, _fromPoints, _dragAndDropAbilities, _dragAndDropAnimationTime);
    TORVANE_OPTIONAL_FIELDS(archive, _selectAbilitiesText, _leftAbilitiesText);
  }

 private:
  // One pick, from the tap until its copy has landed back at its card. It takes up a slot all that
  // time, the flight back included.
  struct AbilitySelectionData {
    int IndexOfAbility = 0;
    bool IsMoveBack = false;
    Tween MoveToSelection;
    Ref<AbilityButton> CurrentDragButton;
  };

  void InitButtons(const Action<>& onChoose, int optionsNumber) override {
    ChooseSingleAbilityPanel::InitButtons(onChoose, optionsNumber);
    if (IsGuildBattle()) _analytics->LogGuildBattleAbilities(_chooseAbilityImpl->ChosenEffects);
  }

  // Runs for each new offer and after a reroll, and drops all picks, because their indexes refer
  // to the old cards. Flights are killed before the list is cleared: ApplyOnMoveBackToDeselection
  // needs its selection to be there on landing.
  void UpdateButtons() override {
    ChooseSingleAbilityPanel::UpdateButtons();
    for (const AbilitySelectionData& selection : _abilitySelectionDatas) selection.MoveToSelection.Kill();
    _abilitySelectionDatas.clear();
    for (const Ref<AbilityButton>& copy : _dragAndDropAbilities) copy->GetSceneObject()->SetActive(false);
    UpdateSelectedAbilitiesText();
    RemoveApplyAbilities();
  }

  // Stops a pending apply, which would otherwise end the offer while the player is busy with the
  // reroll.
  void OnRerrolButtonClick() override { RemoveApplyAbilities(); }

  // Handles taps on the cards and on their copies, as both pass the card's index. A tap on a card
  // already on its way back is ignored. The base version is not called, since it would lock the
  // buttons and take the ability at once.
  void OnAbilityButtonClick(int index) override {
    const auto selection = FindSelection(index);
    if (selection != _abilitySelectionDatas.end()) {
      if (!selection->IsMoveBack) MoveBackToDeselection(*selection);
      return;
    }
    if (FreeSlots() == 0) return;
    // The slot is the number of picks so far: with one pick already held, the next goes to
    // _toPoints[1].
    MoveToSelection(index, Count(_abilitySelectionDatas));
    // The wait starts only when the slots are filled to stay; a card still flying back is about to
    // free its slot.
    if (FreeSlots() == 0 && std::ranges::none_of(_abilitySelectionDatas, &AbilitySelectionData::IsMoveBack))
      WaitSeqAndApplyAbilities(++_applyTicket).Forget();
  }

  std::vector<AbilitySelectionData>::iterator FindSelection(int index) {
    return std::ranges::find(_abilitySelectionDatas, index, &AbilitySelectionData::IndexOfAbility);
  }

  // Returning cards count as taken: with 3 points and 3 picks, one of them flying back, the result
  // is 0 until it lands.
  int FreeSlots() const { return Count(_toPoints) - Count(_abilitySelectionDatas); }

  Tween Fly(const AbilityButton& copy, const Transform& point) {
    return Tweens::Sequence(this)
        .SetUnscaled()
        .Append(Tweens::Move(copy.GetTransform(), point.Position(), _dragAndDropAnimationTime))
        .Join(Tweens::Scale(copy.GetTransform(), point.LocalScale(), _dragAndDropAnimationTime));
  }

  // Takes the first copy that is switched off. Picks never outnumber _toPoints, so the list needs
  // at least as many copies as there are points.
  void MoveToSelection(int index, int slot) {
    const auto isFree = [](const Ref<AbilityButton>& copy) { return !copy->GetSceneObject()->ActiveSelf(); };
    const Ref<AbilityButton> copy =
        At(_dragAndDropAbilities, std::ranges::find_if(_dragAndDropAbilities, isFree) - _dragAndDropAbilities.begin());
    At(_abilityButtons, index)->SetActiveHighlight(true);

    copy->InitSingleButton(/*isActive=*/true, At(_chooseAbilityImpl->ChosenEffects, index),
                           {this, [this, index] { OnAbilityButtonClick(index); }});
    copy->GetTransform()->SetLocalScale(At(_fromPoints, index)->LocalScale());
    copy->GetTransform()->SetPosition(At(_fromPoints, index)->Position());
    // Until it lands the copy takes no taps, but a tap on the card itself can still call it back.
    copy->MainAbilityButton()->SetEnabled(false);
    const Tween flight =
        Fly(*copy, *At(_toPoints, slot)).OnComplete({this, [copy] { copy->MainAbilityButton()->SetEnabled(true); }});
    _abilitySelectionDatas.push_back({index, false, flight, copy});
    UpdateSelectedAbilitiesText();
  }

  // Reverses a pick, even in mid-flight. The old flight is killed first, or two tweens would move
  // the same copy. The landing callback captures the index, not the selection, because the vector
  // may shift its elements before then.
  void MoveBackToDeselection(AbilitySelectionData& selection) {
    RemoveApplyAbilities();
    const int index = selection.IndexOfAbility;
    selection.MoveToSelection.Kill();
    selection.IsMoveBack = true;
    selection.MoveToSelection =
        Fly(*selection.CurrentDragButton, *At(_fromPoints, index)).OnComplete({this, [this, index] {
                                                                                 ApplyOnMoveBackToDeselection(index);
                                                                               }});
  }

  // Frees the copy and closes the gap in the list. With cards 4, 0, 2 in slots 0 to 2, taking out
  // card 0 leaves 4, 2, and SortSelectedAbilities puts the copy of card 2 straight into slot 1.
  void ApplyOnMoveBackToDeselection(int index) {
    const auto selection = FindSelection(index);
    selection->CurrentDragButton->GetSceneObject()->SetActive(false);
    _abilityButtons[index]->SetActiveHighlight(false);
    _abilitySelectionDatas.erase(selection);
    SortSelectedAbilities();
    UpdateSelectedAbilitiesText();
  }

  void SortSelectedAbilities() {
    for (size_t slot = 0; slot < _abilitySelectionDatas.size(); ++slot)
      _abilitySelectionDatas[slot].CurrentDragButton->GetTransform()->SetPosition(_toPoints[slot]->Position());
  }

  void UpdateSelectedAbilitiesText() {
    if (_selectAbilitiesText) {
      const TermParameters slots{{"Value", std::to_string(_toPoints.size())}};
      _selectAbilitiesText->SetText(Helpers::TryGetTranslation("Select_abilities", AbilityTexts::Group, slots));
    }
    if (_leftAbilitiesText) {
      _leftAbilitiesText->SetText(fmt::format("{} <color=#F4CA31FF>{}</color>",
                                              Helpers::TryGetTranslation("Left_choose", AbilityTexts::Group),
                                              FreeSlots()));
    }
  }

  // Stops no task, but makes its ticket stale. A wait begun with ticket 5 finds 6 here after its
  // delay and leaves without applying.
  void RemoveApplyAbilities() { ++_applyTicket; }

  Task<> WaitSeqAndApplyAbilities(int ticket) {
    const auto isMoving = [](const AbilitySelectionData& selection) { return selection.MoveToSelection.IsPlaying(); };
    while (std::ranges::any_of(_abilitySelectionDatas, isMoving)) co_await NextFrame();
    co_await DelayRealtime(kApplyDelay);
    // Checked after both waits, so a recall or a reroll during either one counts.
    if (ticket != _applyTicket) co_return;

    _fadeImpl->SetButtonsActive(false);
    LogGuildBattleAbilitiesEnd();
    // SelectAbility runs callbacks that may lead to UpdateButtons, which clears the list, so the
    // loop goes over a copy.
    for (const AbilitySelectionData& selection : std::vector(_abilitySelectionDatas))
      _chooseAbilityImpl->SelectAbility(selection.IndexOfAbility);
  }

  bool IsGuildBattle() const {
    return _localDataBase->GameModeStates == GameModeState::Rotational &&
           _localDataBase->PlayerProgress->GetRotationalModeData().As<BossLairModeData>();
  }

  void LogGuildBattleAbilitiesEnd() {
    if (!IsGuildBattle()) return;
    ChooseAbilityImpl::Names picked;
    for (const AbilitySelectionData& selection : _abilitySelectionDatas)
      picked.push_back(At(_chooseAbilityImpl->ChosenEffects, selection.IndexOfAbility));
    _analytics->LogGuildBattleAbilitiesEnd(_chooseAbilityImpl->ChosenEffects, picked);
  }

  Ref<Text> _selectAbilitiesText;
  Ref<Text> _leftAbilitiesText;
  // Their number is how many abilities must be picked.
  std::vector<Ref<Transform>> _toPoints;
  std::vector<Ref<Transform>> _fromPoints;
  std::vector<Ref<AbilityButton>> _dragAndDropAbilities;
  float _dragAndDropAnimationTime = 0.25f;
  Inject<IAnalytics> _analytics;
  Inject<LocalDataBase> _localDataBase;

  /// In the order of selection.
  std::vector<AbilitySelectionData> _abilitySelectionDatas;
  /// Only the wait that holds the latest ticket applies the picks.
  int _applyTicket = 0;
};

/// Shows itself when its offer is ready, and hides when the picks are applied.
class ChooseMultipleAbilitiesScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override {
    ModalScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _multipleAbilitiesPanel);
  }

  // Requests to open are ignored, since SetDataAsync opens the screen itself. A close gets through
  // only while the screen has no name yet.
  void SetActivation(bool flag) override {
    // The manager closes a new screen before it takes it in.
    if (!flag && GetScreenInfo().Name.empty()) ModalScreenBase::SetActivation(false);
  }

  void SetData(Shared<IScreenData> screenData) override { SetDataAsync(std::move(screenData)).Forget(); }

  Task<> SetDataAsync(Shared<IScreenData> screenData) override {
    const Shared<ChooseAbilityData> data = screenData.As<ChooseAbilityData>();
    if (!data) co_return;
    _canvas->SetEnabled(false);
    try {
      // The callback goes to the base, because this class's SetActivation ignores a close once the
      // screen has its name. It runs once for each applied pick.
      _multipleAbilitiesPanel->UpdateAbilities(data, {this, [this] { ModalScreenBase::SetActivation(false); }});
    } catch (const std::exception& error) {
      LogError("{}", DescribeException(error));
      // After a failed offer the screen is not opened.
      co_return;
    }
    co_await DelayRealtime(DisappearanceDuration());
    ModalScreenBase::SetActivation(true);
  }

 private:
  Ref<ChooseMultipleAbilitiesPanel> _multipleAbilitiesPanel;
};

TORVANE_TYPE(ChooseMultipleAbilitiesPanel);
TORVANE_TYPE(ChooseMultipleAbilitiesScreen);

}  // namespace
}  // namespace torvane
