/*
 * Declares the entry point for starting a rotational run, with the preparation kept private
 * because it is handed to the game launcher as a step.
 */
#pragma once

#include "game/prelude.h"

namespace torvane {

class LocalDataBase;
class RotationalModeConfig;
class RotationalModeService;
class ScreenManager;
class SessionManager;
class SessionManagerGameLauncher;
class SessionManagerGameLauncherChecker;

/// Starts a run of a rotational mode from the menu.
class RotationalModeLauncher : public Object {
 public:
  // The task ends without loading when the check refuses or the preparation does not succeed.
  Task<> StartRotationalMode(Ref<RotationalModeConfig> modeConfig, Action<> onStartGame = {});

 private:
  Task<> Prepare(Ref<RotationalModeConfig> modeConfig);

  Inject<ScreenManager> _screenManager;
  Inject<SessionManagerGameLauncher> _gameLauncher;
  Inject<SessionManagerGameLauncherChecker> _checker;
  Inject<SessionManager> _sessionManager;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<LocalDataBase> _localDataBase;
};

}  // namespace torvane
