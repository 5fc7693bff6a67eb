#include "game/save/game_progress_resetter.h"

#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "game/core/logging/log_facade.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/quests/feature_loaders.h"
#include "game/run/player_progress_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/json_save_game_manager.h"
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
  SaveTheDefaultSave();
  PlayerProgressManager::RemoveLastSession();
}

void GameProgressResetter::SaveTheDefaultSave() {
  try {
    _saveGameManager->Save();
  } catch (const FileError& failure) {
    // The account is forgotten by now: the previous file would hand its progress to whichever account signs in next.
    // Without a file the next start loads the default save, as it would have loaded the written one.
    FirebaseAnalyticsWrapper::LogWarning("The reset could not write the default save, so it removes the file: " +
                                         DescribeException(failure));
    DeleteFile(PersistentPath(JSONSaveGameManager::kFileName));
  }
}

}  // namespace torvane
