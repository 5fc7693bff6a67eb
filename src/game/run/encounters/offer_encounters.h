#pragma once

#include "game/run/encounters/encounter.h"

namespace torvane {

class BaseEffect;
class EffectsBook;
class ISaveGameManager;
class ISoundManager;
class ShowDamageFactory;

/// The devil trades an ability for a fifth of the hero's greatest health.
class DevilEncounter : public Encounter {
 public:
  using Encounter::Encounter;
  void Meet(Action<> onScreenOpened);

 private:
  void Accept();
  void Refuse();

  Inject<ShowDamageFactory> _showDamageFactory;
  std::string _effectName;
  Shared<BaseEffect> _effect;
  float _price = 0;
  Offer _offer{};
};

/// A shrine heals, or else grants an ability or, in a timed mode, more time.
class ShrineEncounter : public Encounter {
 public:
  using Encounter::Encounter;
  void SetBlessingAbility(Action<> onScreenOpened);
  void SetTimeShrineAbility(Action<> onScreenOpened);

 private:
  void ShowChoice(const std::string& second, Action<> onFirst, Action<> onSecond, Action<> onScreenOpened);
  void TakeBlessing(const std::string& name, const Offer& offer);
  /// Ends the meeting with an effect that acts at once.
  void FinishWith(const std::string& effectName, NeutralNpcEnum npcType);
  void OnShrineAbilityPickFinished(NeutralNpcEnum npcType);
  void PlayShrineSound();

  Inject<EffectsBook> _effectsBook;
  Inject<ISoundManager> _soundManager;
};

/// The gunsmith offers more health or more attack.
class GunsmithEncounter : public Encounter {
 public:
  using Encounter::Encounter;
  void Meet(Action<> onScreenOpened);

 private:
  void Accept(const std::string& name, const Offer& offer);
  void Close();

  Inject<EffectsBook> _effectsBook;
  Inject<ISoundManager> _soundManager;
  Inject<ISaveGameManager> _saveGameManager;
};

}  // namespace torvane
