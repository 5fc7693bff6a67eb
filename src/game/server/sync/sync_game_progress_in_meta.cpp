#include "game/server/sync/sync_game_progress_in_meta.h"

#include "game/core/logging/log_facade.h"

namespace torvane {

TORVANE_TYPE(SyncGameProgressInMeta);

void SyncGameProgressInMeta::Start() {
  if (_gameProgressSynchronizer) Synchronize().Forget();
}

Task<> SyncGameProgressInMeta::Synchronize() {
  // The server's copy, once downloaded, is merged even if the menu has gone meanwhile.
  co_await Outlive();
  const GameProgressSyncResult result = (co_await _gameProgressSynchronizer->SynchronizeAsync()).Result;
  FirebaseAnalyticsWrapper::Log(fmt::format("Game progress sync result: {}", result));
  if (result == GameProgressSyncResult::Downloaded) _gameProgressSynchronizer->AcceptMergeGameProgress();
}

}  // namespace torvane
