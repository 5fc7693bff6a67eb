/*
 * Fills in the data set that holds the save, the quests and the daily gifts, and converts each
 * part to a typed text record and back. For an upload, the parts are read from the managers. A
 * merged record goes the other way: it is parsed, then handed to the save manager or written
 * through a loader.
 */
#include "game/server/sync/saved_progress.h"

#include "game/quests/daily/quests_manager.h"
#include "game/quests/feature_loaders.h"
#include "game/quests/gifts/daily_gifts_manager.h"
#include "game/quests/quests_container.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/i_version_hash_storage.h"

namespace torvane {

NakamaGameProgressSynchronizer::NakamaGameProgressSynchronizer()
    : GameProgressSynchronizerBase({.StorageKey = SyncConstants::SavedProgressStorageKey,
                                    .VersionHashType = VersionHashType::GameProgress,
                                    .PermissionRead = kOwnerOnly,
                                    .PermissionWrite = kOwnerOnly}) {}

void SaveGameProgressData::ApplyGameProgress(const SerializableGameProgressData& data) {
  const auto record = ParseStoredRecord<Shared<SerializableSaveGame>>(data.GameProgressData);
  // A refused record throws before the call to Save below, so this method does not write to disk
  // after a failed apply.
  if (!_saveGameManager->ApplySaveGame(record)) throw std::runtime_error("The save could not be applied");
  // The server's version is kept as the merge ends, where the download did not keep it already: were the old file on
  // disk then, a game killed after it would upload that over this copy.
  _saveGameManager->Save();
}

SerializableGameProgressData SaveGameProgressData::GetGameProgress() {
  return {GetGameProgressType(), ToJson(_saveGameManager->GetSerializedSaveGame())};
}

void QuestsGameProgressData::ApplyGameProgress(const SerializableGameProgressData& data) {
  // Only the stored quests change here. The manager's container keeps the old ones until it reads
  // the file again, so this has to run before the save is announced as loaded.
  _questsLoader->Save(ParseStoredRecord<Shared<QuestsContainer>>(data.GameProgressData));
}

SerializableGameProgressData QuestsGameProgressData::GetGameProgress() {
  // Takes the container in the manager's memory, not the file that ApplyGameProgress writes.
  return {GetGameProgressType(), _questsLoader->GetSerializedQuests(_questsManager->questsContainer)};
}

void DailyGiftsGameProgressData::ApplyGameProgress(const SerializableGameProgressData& data) {
  _dailyGiftLoader->Save(ParseStoredRecord<Shared<DailyGiftsContainer>>(data.GameProgressData));
}

SerializableGameProgressData DailyGiftsGameProgressData::GetGameProgress() {
  return {GetGameProgressType(), _dailyGiftLoader->GetSerializedDailyGifts(_dailyGiftsManager->dailyGiftsContainer)};
}

}  // namespace torvane
