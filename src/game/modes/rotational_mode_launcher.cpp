/*
 * Takes a player from the menu into a rotational run: check, prepare, then load the game.
 * Preparation waits for the content, stores new run data and starts the mode, in that order.
 */
#include "game/modes/rotational_mode_launcher.h"

#include "game/config/downloads/content_loading_order.h"
#include "game/data/local_data_base.h"
#include "game/modes/dungeon/dungeon_mode_config.h"
#include "game/modes/rotational_mode_data.h"
#include "game/modes/rotational_mode_service.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/run/launch/session_manager_game_launcher_checker.h"
#include "game/run/player_progress.h"
#include "game/run/session_manager.h"
#include "game/save/save_game.h"

namespace torvane {

Task<> RotationalModeLauncher::StartRotationalMode(Ref<RotationalModeConfig> modeConfig, Action<> onStartGame) {
  // On a refusal nothing is prepared and onStartGame is not passed on.
  if (!_checker->CanStartRotationalMode(modeConfig)) co_return;
  const Action<Task<>()> prepare(this, [this, modeConfig] { return Prepare(modeConfig); });
  // The load is not awaited, so this task can finish before the game has loaded.
  if (co_await _gameLauncher->PrepareOrRefund(prepare)) _sessionManager->LoadGame(onStartGame).Forget();
}

Task<> RotationalModeLauncher::Prepare(Ref<RotationalModeConfig> modeConfig) {
  const int chapter = _localDataBase->saveGame->LastUnlockedChapterIndex();
  co_await _gameLauncher->WaitLoadingRequiredContentAsync(
      modeConfig.As<DungeonModeConfig>() ? ContentLoadingOrder::DungeonLabel
                                         : ContentLoadingOrder::GetLabelNameForLevel(chapter, true));
  _gameLauncher->SetGameStateAsNewGame(GameModeState::Rotational);
  // The data must be stored before StartMode, which reads it back from the player's progress.
  // GenerateData also remembers the settings that StartMode falls back on.
  _localDataBase->PlayerProgress->SetRotationalModeData(_rotationalModeService->GenerateData(modeConfig));
  _rotationalModeService->StartMode();
}

}  // namespace torvane
