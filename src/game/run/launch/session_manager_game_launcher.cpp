/*
 * Takes a chapter start from payment to the hand-over to SessionManager. The checker charges the
 * player first, so everything that can fail afterwards runs inside PrepareOrRefund, which gives
 * the payment back and resets the state on an exception. PrepareChapter waits for content, marks
 * the run as new in LocalDataBase and then picks the level list. Only when that succeeds does
 * LoadGame start.
 */
#include "game/run/launch/session_manager_game_launcher.h"

#include "engine/base/format.h"
#include "game/config/downloads/content_downloading.h"
#include "game/config/downloads/content_loading_order.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/modes/rotational_mode_service.h"
#include "game/run/launch/session_manager_game_launcher_checker.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/run/player_progress.h"
#include "game/run/session_manager.h"
#include "game/save/save_game.h"
#include "game/tutorial/prologue_service.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

Task<> SessionManagerGameLauncher::StartGameInNormalMode() {
  const GameModeState mode =
      _prologueService->IsPrologueChaptersCompleted() ? GameModeState::Normal : GameModeState::Prologue;
  // This is no mere query: a true answer means that the entry cost has already been taken. On
  // false the checker has shown the reason, so there is nothing to undo.
  if (!_sessionManagerGameLauncherChecker->CanStartNormalGame(mode)) co_return;
  const Action<Task<>()> prepare(this, [this, mode] { return PrepareChapter(mode); });
  // LoadGame is not awaited, so a failure inside it lies outside the refund.
  if (co_await PrepareOrRefund(prepare)) _sessionManager->LoadGame().Forget();
}

Task<> SessionManagerGameLauncher::PrepareChapter(GameModeState mode) {
  const bool isNormal = mode == GameModeState::Normal;
  // The wait comes before any run state is written. The label depends on the current stage and on
  // whether this is a normal chapter or a prologue one.
  co_await WaitLoadingRequiredContentAsync(
      ContentLoadingOrder::GetLabelNameForLevel(_localDataBase->LevelModel()->CurrentStageIndex, isNormal));
  SetGameStateAsNewGame(mode);

  Ref<StageLevelsConfig> levels = isNormal ? _chapterLevelsConfig : _prologueLevelsConfig;
  // Hard mode is checked last and so overrides both the chapter and the prologue levels.
  if (_hardModeManager->IsActiveMode()) levels = _hardModeLevelsConfig;
  _localDataBase->LevelModel()->LevelsSequence = levels->StageLevels;
  _localDataBase->PlayerProgress->PrevLevelIndexMax =
      _saveGame->CurrentChapterTopStageData().GetChapterTopStage(_saveGame->LastChapterIndex());
}

// On success the loading screen stays open for the run's own loading; only the failure path closes
// it.
Task<bool> SessionManagerGameLauncher::PrepareOrRefund(Action<Task<>()> prepare) {
  // Read before the preparation, because SetGameStateAsNewGame overwrites the mode and the failure
  // path has to put it back.
  const GameModeState menuMode = _localDataBase->GameModeStates;
  try {
    co_await _screenManager->ShowScreenAsync(ScreensNames::LoadingScreen, New<LoadingScreenData>("", 0.0f));
    co_await prepare();
    co_return true;
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError(Format("{0} Can't start the run: {1}", LogPrefix, error.what()));
  }
  // Reached only after an exception, since success has returned above. The steps below take back
  // the state that the preparation may have set, however far it got.
  _sessionManagerGameLauncherChecker->RefundLastStart();
  _rotationalModeService->DropMode();
  _localDataBase->PlayerProgress->SetRotationalModeData(nullptr);
  _localDataBase->LevelModel()->SetCurrentStageMode(StageMode::None);
  _localDataBase->GameModeStates = menuMode;
  _localDataBase->InGame = false;
  _screenManager->CloseScreen(ScreensNames::LoadingScreen);
  co_return false;
}

// The label is taken by value so that the coroutine keeps its own copy while it is suspended.
Task<> SessionManagerGameLauncher::WaitLoadingRequiredContentAsync(std::string loadingLabel) {
  _aaContentDownloading->LogAllContentDownloadingStates();
  const LoadingStatus status = _aaContentDownloading->GetLoadingStatusForLabelContent(loadingLabel);
  FirebaseAnalyticsWrapper::Log(
      Format("{0} Current addressables status: label - {1}, status - {2}", LogPrefix, loadingLabel, EnumName(status)));
  if (status == LoadingStatus::DownloadedAndInstalled) co_return;

  const bool isInstalling = status == LoadingStatus::DownloadedAndNeedInstall;
  // Content that only needs installing fills the bar up to kRunLoadingStart, which leaves the rest
  // for the run's loading. Otherwise the share is 1, so half done shows 0.5.
  const float share = isInstalling ? SessionManager::kRunLoadingStart : 1.0f;
  const std::string title = ContentLoadingTitle(status);
  _screenManager->ShowScreen(ScreensNames::LoadingScreen, New<LoadingScreenData>(title, 0.0f));
  const Action<float> showProgress(this, [this, title, share](float done) {
    _sessionManager->UpdateLoadingScreenProgressBar(ContentLoadingText(title, done * share), done * share);
  });
  co_await _aaContentDownloading->DownloadRequiredForCurrentGameContentAsync(showProgress);
}

// Clears what an earlier run left, including its rotational mode data. PrepareChapter sets the
// level list only after this reset.
void SessionManagerGameLauncher::SetGameStateAsNewGame(GameModeState gameModeState) {
  _localDataBase->LevelModel()->SetCurrentStageMode(StageMode::None);
  _localDataBase->LevelModel()->SetCurrentLevelIndex(0);
  _localDataBase->SetLevelState(false);
  _localDataBase->GameProgressionState = ProgressionState::New;
  _localDataBase->InGame = true;
  _localDataBase->GameModeStates = gameModeState;
  _localDataBase->PlayerProgress->SetRotationalModeData(nullptr);
}

}  // namespace torvane
