#pragma once

#include "engine/inject/inject.h"
#include "game/core/tasks/cached_running_task.h"
#include "game/server/sync/game_progress_synchronizer.h"

namespace torvane {

class IGameProgressDataManager;
class INakamaSessionManager;
class ISaveGameManager;
class IVersionHashStorage;
enum class VersionHashType;

/// Keeps a data set in one object of the server's storage. An upload names the version last seen, so the server refuses
/// it when another device has written since.
class GameProgressSynchronizerBase : public Object, public IGameProgressSynchronizer {
 public:
  static constexpr char StorageCollection[] = "PlayerProgress";
  /// For a whole run: its sign-in, upload and download together.
  static constexpr int MaxRetries = 1;

  Task<GameProgressSyncOutcome> SynchronizeAsync() override { return _synchronizationTask.Process(); }
  services::StorageObjectId CreateReadStorageObject(const std::string& userId) const override;
  bool AcceptMergeGameProgress() override;
  Task<GameProgressSyncResult> UploadPlayerProgress() override;
  Task<GameProgressSyncOutcome> DownloadPlayerProgress() override;

 protected:
  static constexpr int kOwnerOnly = 1;
  static constexpr int kEveryone = 2;

  /// What tells one data set from another.
  struct DataSet {
    const char* StorageKey;
    torvane::VersionHashType VersionHashType;
    int PermissionRead;
    int PermissionWrite;
  };

  explicit GameProgressSynchronizerBase(const DataSet& dataSet)
      : _dataSet(dataSet), _gameProgressDataManager(dataSet.StorageKey) {}

 private:
  static DateTime ParseUpdateTime(const std::string& text);

  Task<GameProgressSyncOutcome> SynchronizeAsyncInternal();
  /// The player's own copy.
  services::StorageObjectId CreatePlayerProgressReadStorageObject() const;
  services::WriteStorageObject CreatePlayerProgressWriteStorageObject(std::string savedProgress) const;
  GameProgressSyncOutcome KeepDownload(const services::ApiStorageObjects& reply);
  /// Stores the version of the last download, and marks it where a later version of the game wrote it.
  void KeepDownloadedVersion();
  void ApplyOrRestore(const std::string& combinedProgress);
  bool TryUseRetry(std::string_view failure, const std::exception& error);
  std::string GetVersionHash() const;
  /// The version of the save that this version of the game writes.
  int CurrentSaveVersion() const;
  void StoreVersionHash(std::string_view hash);

  DataSet _dataSet;
  Inject<INakamaSessionManager> _nakamaSessionManager;
  Inject<IVersionHashStorage> _versionHashStorage;
  Inject<IGameProgressDataManager> _gameProgressDataManager;
  Inject<ISaveGameManager> _saveGameManager;
  std::string _downloadedProgress;
  /// The server's version of the last download, and the save version in it.
  std::pair<std::string, int> _downloadedVersion;
  CachedRunningTask<GameProgressSyncOutcome> _synchronizationTask{
      {this, &GameProgressSynchronizerBase::SynchronizeAsyncInternal}};
  int _retryCount = 0;
};

}  // namespace torvane
