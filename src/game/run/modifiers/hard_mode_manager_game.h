#pragma once

#include "game/prelude.h"

namespace torvane {

class AbilitiesPoolManager;
class AbilitiesViewManager;
class AbilityGranter;
class HardModeManager;
class LocalDataBase;
class PlayerProgressManager;
class ScreenManager;

/// Deals the buff and the debuff that hard mode adds at a run's start and after its bosses.
class HardModeManagerGame : public Object {
 public:
  bool IsActiveMode() const;
  /// Draws the pair and gives it to the hero, for the run's next write to store: a game killed before their screen has
  /// shown must not lose them. Empty when the draw is too short, which gives nothing.
  std::vector<std::string> GrantBuffAndDebuff();
  /// Shows the pair that `GrantBuffAndDebuff` gave, and ends once the screen is shown. An empty pair shows nothing.
  Task<> ShowScreenWithBuffAndDebuff(std::vector<std::string> pair);
  /// A card of a fresh draw; empty when the draw is too short.
  std::string GetEffect(int index);

 private:
  Inject<HardModeManager> _hardModeManager;
  Inject<LocalDataBase> _localDataBase;
  Inject<AbilitiesViewManager> _abilitiesViewManager;
  Inject<AbilityGranter> _abilityGranter;
  Inject<AbilitiesPoolManager> _abilitiesPoolManager;
  Inject<PlayerProgressManager> _playerProgressManager;
  Inject<ScreenManager> _screenManager;
};

}  // namespace torvane
