#include "game/save/game_progress_resetter.h"

#include "game/guild/profile/user_profile_info.h"
#include "game/quests/feature_loaders.h"
#include "game/run/player_progress_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/storage/i_version_hash_storage.h"
#include "game/save/versioning/save_game_version_handler_storage.h"
#include "game/server/session/credentials_storage.h"

namespace torvane {

void GameProgressResetter::ResetGameProgress() {
  _questsLoader->Reset();
  _dailyGiftLoader->Reset();
  _userProfileInfoStorage->Reset();
  _credentialsStorage->Reset();
  _versionHashStorage->Reset();
  _saveGameVersionHandlerStorage->Reset();
  _saveGameManager->Reset();
  _saveGameManager->Save();
  PlayerProgressManager::RemoveLastSession();
}

}  // namespace torvane
