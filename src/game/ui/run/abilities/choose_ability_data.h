#pragma once

#include "game/ui/screens/screen_data.h"

namespace torvane {

class BaseEffect;

enum class ChoiceOutcome { Pending, Taken, Failed };

/// For "AbilityChoose" and "MultipleAbilitiesChoose": one offer of abilities.
class ChooseAbilityData : public IScreenData {
 public:
  ChooseAbilityData(engine::Action<Ref<BaseEffect>> action, int optionsNumber, std::vector<std::string> abilities = {},
                    std::string chestName = {})
      : Action(std::move(action)),
        OptionsNumber(optionsNumber),
        Abilities(std::move(abilities)),
        ChestName(std::move(chestName)) {}

  engine::Action<Ref<BaseEffect>> Action;
  int OptionsNumber;
  /// A fixed offer; when empty, one is drawn.
  std::vector<std::string> Abilities;
  std::string ChestName;
  /// Set by the screen. It is kept here so that an offer in the queue is not mistaken for the one before it.
  ChoiceOutcome Outcome = ChoiceOutcome::Pending;
};

}  // namespace torvane
