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
  /// Ends once the screen is shown and both are applied. An empty draw shows nothing.
  Task<> ShowScreenWithBuffAndDebuff();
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
