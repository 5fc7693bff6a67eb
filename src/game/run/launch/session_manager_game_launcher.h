#pragma once

#include "game/data/run_enums.h"
#include "game/prelude.h"

namespace torvane {

class HardModeManager;
class IAAContentDownloading;
class LocalDataBase;
class PrologueService;
class RotationalModeService;
class SaveGame;
class ScreenManager;
class SessionManager;
class SessionManagerGameLauncherChecker;
class StageLevelsConfig;

/// Starts a chapter run from the menu: takes the entry cost, waits for the chapter's content and resets the run state.
class SessionManagerGameLauncher : public Object {
 public:
  static constexpr std::string_view LogPrefix = "[SessionManagerGameLauncher]";

  Task<> StartGameInNormalMode();
  /// Ends when the label's content is installed; meanwhile the loading screen shows the download.
  Task<> WaitLoadingRequiredContentAsync(std::string loadingLabel);
  void SetGameStateAsNewGame(GameModeState gameModeState);
  /// Awaits the preparation of a run that has been paid for. If that fails, it logs, refunds, puts the menu back as it
  /// was, and answers false.
  Task<bool> PrepareOrRefund(Action<Task<>()> prepare);

 private:
  Task<> PrepareChapter(GameModeState mode);

  Inject<StageLevelsConfig> _chapterLevelsConfig;
  Inject<StageLevelsConfig> _prologueLevelsConfig{"PrologueLevelsConfig"};
  Inject<StageLevelsConfig> _hardModeLevelsConfig{"HardModeLevelsConfig"};
  Inject<HardModeManager> _hardModeManager;
  Inject<PrologueService> _prologueService;
  Inject<ScreenManager> _screenManager;
  Inject<IAAContentDownloading> _aaContentDownloading;
  Inject<LocalDataBase> _localDataBase;
  Inject<SaveGame> _saveGame;
  Inject<SessionManager> _sessionManager;
  Inject<SessionManagerGameLauncherChecker> _sessionManagerGameLauncherChecker;
  Inject<RotationalModeService> _rotationalModeService;
};

}  // namespace torvane
