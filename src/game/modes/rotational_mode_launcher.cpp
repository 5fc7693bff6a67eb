#include "game/modes/rotational_mode_launcher.h"

#include "?SessionManagerGameLauncher SessionManagerGameLauncherChecker SessionManager RotationalModeService RotationalModeData LocalDataBase PlayerProgress SaveGame ContentLoadingOrder DungeonModeConfig"

namespace torvane {

Task<> RotationalModeLauncher::StartRotationalMode(Ref<RotationalModeConfig> modeConfig, Action<> onStartGame) {
  if (!_checker->CanStartRotationalMode(modeConfig)) co_return;
  const Action<Task<>()> prepare(this, [this, modeConfig] { return Prepare(modeConfig); });
  if (co_await _gameLauncher->PrepareOrRefund(prepare)) _sessionManager->LoadGame(onStartGame).Forget();
}

Task<> RotationalModeLauncher::Prepare(Ref<RotationalModeConfig> modeConfig) {
  const int chapter = _localDataBase->saveGame->LastUnlockedChapterIndex();
  co_await _gameLauncher->WaitLoadingRequiredContentAsync(modeConfig.As<DungeonModeConfig>() ? ContentLoadingOrder::DungeonLabel : ContentLoadingOrder::GetLabelNameForLevel(chapter, true));
  _gameLauncher->SetGameStateAsNewGame(GameModeState::Rotational);
  _localDataBase->PlayerProgress->SetRotationalModeData(_rotationalModeService->GenerateData(modeConfig));
  _rotationalModeService->StartMode();
}

}  // namespace torvane
