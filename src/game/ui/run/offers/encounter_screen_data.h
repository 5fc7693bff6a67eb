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

/// For "Devil": an effect at the price of some health.
class DevilsOfferData : public IScreenData {
 public:
  DevilsOfferData(Action<Ref<BaseEffect>> onAcceptAction, float hpAmount, Action<> onCancelAction,
                  Ref<BaseEffect> effect, Action<> onScreenOpened)
      : OnAcceptAction(std::move(onAcceptAction)),
        OnCancelAction(std::move(onCancelAction)),
        OnScreenOpened(std::move(onScreenOpened)),
        HPAmount(hpAmount),
        Effect(std::move(effect)) {}

  Action<Ref<BaseEffect>> OnAcceptAction;
  Action<> OnCancelAction;
  Action<> OnScreenOpened;
  float HPAmount;
  /// Left empty, the screen draws one.
  Ref<BaseEffect> Effect;
};

/// For "BoosterAbilityScreen": the ability that a booster brought.
class BoosterAbilityScreenData : public IScreenData {
 public:
  BoosterAbilityScreenData(std::string effectName, std::string activeBooster)
      : EffectName(std::move(effectName)), ActiveBooster(std::move(activeBooster)) {}

  std::string EffectName;
  std::string ActiveBooster;
};

/// For "AddedAbilitiesScreen": the names of abilities that the hero is given without a choice.
class AddedAbilitiesScreenData : public IScreenData {
 public:
  explicit AddedAbilitiesScreenData(std::vector<std::string> abilities) : Abilities(std::move(abilities)) {}

  std::vector<std::string> Abilities;
};

}  // namespace torvane
