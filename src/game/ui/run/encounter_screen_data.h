#pragma once

#include "game/ui/screens/screen_data.h"

namespace torvane {

class BaseEffect;

/// For "BlessingScreen": a choice of two effects.
class BlessingScreenData : public IScreenData {
 public:
  Ref<BaseEffect> FirstEffect;
  Ref<BaseEffect> SecondEffect;
  Action<> OnFirstAbilityPicked;
  Action<> OnSecondAbilityPicked;
  Action<> OnScreenOpened;
};

/// For "GunsmithScreen": one effect, to take or leave.
class GunsmithScreenData : public IScreenData {
 public:
  Ref<BaseEffect> Effect;
  Action<> OnAcceptAction;
  Action<> OnCancelAction;
  Action<> OnScreenOpened;
};

/// For "AddedAbilitiesScreen": the names of abilities that the hero is given without a choice.
class AddedAbilitiesScreenData : public IScreenData {
 public:
  explicit AddedAbilitiesScreenData(std::vector<std::string> abilities) : Abilities(std::move(abilities)) {}

  std::vector<std::string> Abilities;
};

}  // namespace torvane
