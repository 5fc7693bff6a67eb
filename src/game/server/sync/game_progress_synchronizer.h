#pragma once

#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "engine/serial/enum_names.h"
#include "game/prelude.h"
#include "services/game_server/api_records.h"

namespace torvane {

/// The storage key of each data set, which is also the id that its synchronizer, data manager and parts are bound
/// under.
namespace SyncConstants {
inline constexpr char SavedProgressStorageKey[] = "SavedProgress";
inline constexpr char AchievementsStorageKey[] = "Achievements";
inline constexpr char BattlePassStorageKey[] = "BattlePass";
}  // namespace SyncConstants

/// `Downloaded`: this device knew no version of the stored copy. `MergeConflict`: it knew another one.
enum class GameProgressSyncResult { Uploaded, UploadFailed, MergeConflict, Downloaded, Error };
TORVANE_ENUM(GameProgressSyncResult, Uploaded, UploadFailed, MergeConflict, Downloaded, Error);

struct GameProgressSyncOutcome {
  GameProgressSyncResult Result = GameProgressSyncResult::Error;
  /// When the downloaded copy was stored; otherwise, now.
  DateTime Date;
  /// A download found nothing stored: the server's records were lost, or another server is named.
  bool ServerHeldNoCopy = false;
};

/// Keeps one data set in step with its copy on the server. Nothing here throws, and only the merge changes the
/// progress.
class IGameProgressSynchronizer {
 public:
  virtual ~IGameProgressSynchronizer() = default;

  /// Uploads, or downloads if the server refuses that. Callers at the same time share one run.
  virtual Task<GameProgressSyncOutcome> SynchronizeAsync() = 0;
  virtual services::StorageObjectId CreateReadStorageObject(const std::string& userId) const = 0;
  /// Replaces the local progress with the last download: all of it, or on a failure none, which it logs and answers
  /// with false.
  virtual bool AcceptMergeGameProgress() = 0;
  virtual Task<GameProgressSyncResult> UploadPlayerProgress() = 0;
  virtual Task<GameProgressSyncOutcome> DownloadPlayerProgress() = 0;
};

}  // namespace torvane
