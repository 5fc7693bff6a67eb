#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/ui/run/abilities/choose_ability_data.h"

namespace engine {
class CanvasGroup;
}

namespace torvane {

class AbilityButton;
class BetterButton;
class ChooseAbilityImpl;
class TopResourcesPanel;

/// Fades an offer's cards in one after another, and keeps its buttons locked meanwhile.
class ChooseAbilityFadeImpl : public Object {
 public:
  ChooseAbilityFadeImpl(const std::vector<Ref<AbilityButton>>& cards,
                        const std::vector<Ref<BetterButton>>& rerollButtons, const Ref<CanvasGroup>& buttonsPanel);

  void ActivateFadeVisibility();
  void SetButtonsActive(bool flag);

 private:
  std::vector<Ref<CanvasGroup>> _buttonCanvasGroups;
  std::vector<Ref<BetterButton>> _activateButtons;
  Tween _lastSequence;
};

/// The cards of an offer, of which the player takes one, and its reroll buttons.
class ChooseSingleAbilityPanel : public Component {
 public:
  void Describe(Archive& archive) override;
  /// Draws or restores the offer and fills the cards. Throws if there is no sound offer.
  void UpdateAbilities(const Shared<ChooseAbilityData>& data, const Action<>& onChoose);

 protected:
  void Awake() override;
  virtual void InitButtons(const Action<>& onChoose, int optionsNumber);
  virtual void UpdateButtons();
  virtual void OnAbilityButtonClick(int index);
  virtual void OnRerrolButtonClick() {}

  Ref<ChooseAbilityImpl> _chooseAbilityImpl;
  std::vector<Ref<AbilityButton>> _abilityButtons;
  Shared<ChooseAbilityFadeImpl> _fadeImpl;

 private:
  std::vector<Ref<BetterButton>> _rerollButtons;
  Ref<TopResourcesPanel> _topResourcesPanel;
  Ref<CanvasGroup> _buttonsPanel;
  int _abilitiesCount = 0;
};

}  // namespace torvane
