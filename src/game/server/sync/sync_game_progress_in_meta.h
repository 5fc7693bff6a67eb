#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/server/sync/game_progress_synchronizer.h"

namespace torvane {

/// Synchronises the saved progress once, when it starts. On the menu, that is after every run.
class SyncGameProgressInMeta : public Component {
 private:
  void Start() override;
  Task<> Synchronize();

  Inject<IGameProgressSynchronizer> _gameProgressSynchronizer{SyncConstants::SavedProgressStorageKey};
};

}  // namespace torvane
