#include "game/server/sync/game_progress_synchronizer_base.h"

#include "engine/base/log.h"
#include "engine/serial/json.h"
#include "game/core/logging/log_facade.h"
#include "game/core/text/string_compression.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/i_version_hash_storage.h"
#include "game/save/storage/json_storage_base.h"
#include "game/server/nakama_session_manager.h"
#include "game/server/sync/game_progress_data.h"

namespace torvane {
namespace {

constexpr char kLogPrefix[] = "[GameProgressSync]";

using enum GameProgressSyncResult;

constexpr char kUploadFailure[] = "Error during player progress uploading";
constexpr char kDownloadFailure[] = "Error during player progress downloading";
/// A refused upload: the stored copy is newer than the one that this device last exchanged, or a later version's.
constexpr char kUploadRefused[] = "Remote player progress is newer or bad request sent";

/// The stored value: the combined progress, gzipped, as a list of byte values.
struct ZippedGameProgress {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Zip); }

  std::vector<int> Zip;
};

std::string Pack(const std::string& combinedProgress) {
  ZippedGameProgress zipped;
  for (const uint8_t byte : StringCompression::Zip(combinedProgress)) zipped.Zip.push_back(byte);
  return ToJson(zipped);
}

/// Older versions of the game stored the combined progress as it is. Throws for a `Zip` that does not unzip.
std::string UnzipStored(const std::string& stored) {
  const std::vector<int> bytes = FromJson<ZippedGameProgress>(stored).Zip;
  return bytes.empty() ? stored : StringCompression::Unzip(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::string Unpack(const std::string& stored) {
  try {
    return UnzipStored(stored);
  } catch (const std::exception& error) {
    LogWarning("{} Data is not gzipped, parsing as regular json: {}", kLogPrefix, error.what());
  }
  return stored;
}

SerializableGameProgressDataCollection ParseCollection(const std::string& combinedProgress) {
  const Json json = Json::Parse(combinedProgress);
  if (!json["SerializableGameProgressDataList"].IsArray()) throw JsonError("The progress holds no list of parts");
  return FromJsonValue<SerializableGameProgressDataCollection>(json);
}

/// The version of the save in a stored copy, or 0 where it holds none that reads: the merge tells what it cannot read.
int SaveVersionOf(const std::string& stored) {
  try {
    for (const auto& part : ParseCollection(UnzipStored(stored)).SerializableGameProgressDataList) {
      if (part.GameProgressType == GameProgressType::SaveGame)
        return ParseStoredRecord<Shared<SerializableSaveGame>>(part.GameProgressData)->Version;
    }
  } catch (const std::exception&) {
  }
  return 0;
}

void Warn(std::string_view failure, std::string_view reason) {
  FirebaseAnalyticsWrapper::LogWarning(fmt::format("{} {}: {}", kLogPrefix, failure, reason));
}

GameProgressSyncOutcome AsOfNow(GameProgressSyncResult result) { return {result, DateTime::UtcNow()}; }

/// An empty version would let the next upload replace whatever is stored, so a reply that names none is unreadable.
const std::string& RequireVersion(const std::string& version) {
  if (version.empty()) throw JsonError("The server's reply names no version of the stored progress");
  return version;
}

}  // namespace

services::StorageObjectId GameProgressSynchronizerBase::CreateReadStorageObject(const std::string& userId) const {
  return {.Collection = StorageCollection, .Key = _dataSet.StorageKey, .UserId = userId};
}

services::StorageObjectId GameProgressSynchronizerBase::CreatePlayerProgressReadStorageObject() const {
  return CreateReadStorageObject(_nakamaSessionManager->CurrentSession()->UserId());
}

DateTime GameProgressSynchronizerBase::ParseUpdateTime(const std::string& text) { return DateTime::Parse(text); }

services::WriteStorageObject GameProgressSynchronizerBase::CreatePlayerProgressWriteStorageObject(
    std::string savedProgress) const {
  return {.Collection = StorageCollection,
          .Key = _dataSet.StorageKey,
          .Value = std::move(savedProgress),
          .Version = GetVersionHash(),
          .PermissionRead = _dataSet.PermissionRead,
          .PermissionWrite = _dataSet.PermissionWrite};
}

Task<GameProgressSyncOutcome> GameProgressSynchronizerBase::SynchronizeAsyncInternal() {
  _retryCount = 0;
  if (!co_await _nakamaSessionManager->RefreshSessionAsyncIfExpired()) {
    // This run fails either way; the second attempt may leave a session for the next.
    ++_retryCount;
    co_await _nakamaSessionManager->RefreshSessionAsync();
    co_return AsOfNow(Error);
  }
  const GameProgressSyncResult upload = co_await UploadPlayerProgress();
  if (upload != UploadFailed) co_return AsOfNow(upload);
  const GameProgressSyncOutcome download = co_await DownloadPlayerProgress();
  // A server that holds no copy (its records lost, or another server named) is given this device's at once: left
  // empty until the next run, it would keep whatever a second device on these credentials sent first, a new player's
  // progress, which this device would then download over its own.
  if (download.ServerHeldNoCopy) co_return AsOfNow(co_await UploadPlayerProgress() == Uploaded ? Uploaded : Error);
  co_return download.Result == Error ? AsOfNow(Error) : download;
}

Task<GameProgressSyncResult> GameProgressSynchronizerBase::UploadPlayerProgress() {
  // A later version of the game wrote the stored copy, and what it keeps there that this one cannot read would be lost
  // with it. Refused as a copy that another device wrote since is, it is downloaded, and the local progress stays.
  const int later = _versionHashStorage->GetLaterSaveVersion(_dataSet.VersionHashType);
  if (const int current = CurrentSaveVersion(); later > current) {
    Warn(kUploadRefused,
         fmt::format("it was written by a later version of the game (save version {}; this one writes {})", later,
                     current));
    co_return UploadFailed;
  }
  bool retry = false;
  try {
    const auto object =
        CreatePlayerProgressWriteStorageObject(Pack(_gameProgressDataManager->CreateCombinedGameProgressData()));
    const auto reply = co_await _nakamaSessionManager->Client()->WriteStorageObjectsAsync(
        _nakamaSessionManager->CurrentSession(), {object});
    StoreVersionHash(RequireVersion(First(reply.Acks).Version));
    co_return Uploaded;
  } catch (const ApiResponseException& error) {
    if (error.StatusCode == services::kHttpBadRequest) {
      Warn(kUploadRefused, error.what());
      co_return UploadFailed;
    }
    Warn("Nakama error during player progress uploading", error.what());
  } catch (const Cancelled& error) {
    retry = TryUseRetry(kUploadFailure, error);
  } catch (const std::exception& error) {
    Warn(kUploadFailure, error.what());
  }
  co_return retry ? co_await UploadPlayerProgress() : Error;
}

Task<GameProgressSyncOutcome> GameProgressSynchronizerBase::DownloadPlayerProgress() {
  bool retry = false;
  try {
    const services::StorageObjectId id = CreatePlayerProgressReadStorageObject();
    co_return KeepDownload(co_await _nakamaSessionManager->Client()->ReadStorageObjectsAsync(
        _nakamaSessionManager->CurrentSession(), {id}));
  } catch (const ApiResponseException& error) {
    Warn("Nakama error during player progress downloading", error.what());
  } catch (const Cancelled& error) {
    retry = TryUseRetry(kDownloadFailure, error);
  } catch (const std::exception& error) {
    Warn(kDownloadFailure, error.what());
  }
  if (retry) co_return co_await DownloadPlayerProgress();
  co_return AsOfNow(Error);
}

GameProgressSyncOutcome GameProgressSynchronizerBase::KeepDownload(const services::ApiStorageObjects& reply) {
  if (reply.Objects.size() != 1) {
    Warn("No game progress stored on server, resetting hashes", fmt::format("{} objects", reply.Objects.size()));
    StoreVersionHash(VersionHash::DefaultVersionHash);
    return {.Result = Error, .Date = DateTime::UtcNow(), .ServerHeldNoCopy = true};
  }
  const services::ApiStorageObject& stored = reply.Objects.front();
  // Parsed first: a download that fails must not leave the version that would let an upload replace the stored copy.
  const DateTime updateTime = ParseUpdateTime(stored.UpdateTime);
  const std::string& version = RequireVersion(stored.Version);
  const bool knewNoVersion = GetVersionHash() == VersionHash::DefaultVersionHash;
  _downloadedProgress = stored.Value;
  _downloadedVersion = {version, SaveVersionOf(stored.Value)};
  // A copy that replaces this device's progress gives its version only once the merge has landed: the merge writes
  // each part to its own file, and a game killed between two of them would upload its unmerged progress under it.
  if (knewNoVersion && !stored.Value.empty()) return {Downloaded, updateTime};
  KeepDownloadedVersion();
  if (stored.Value.empty()) return {Error, updateTime};
  return {MergeConflict, updateTime};
}

void GameProgressSynchronizerBase::KeepDownloadedVersion() {
  const auto [version, saveVersion] = _downloadedVersion;
  StoreVersionHash(version);
  if (saveVersion > CurrentSaveVersion())
    _versionHashStorage->MarkAsLaterVersions(_dataSet.VersionHashType, saveVersion);
}

bool GameProgressSynchronizerBase::AcceptMergeGameProgress() {
  try {
    // With the server's version kept, the next upload would replace the copy that was never merged.
    bool isMerged = false;
    const ScopeGuard forgetVersion([&] {
      if (!isMerged) Guarded([this] { StoreVersionHash(VersionHash::DefaultVersionHash); });
    });
    ApplyOrRestore(Unpack(_downloadedProgress));
    isMerged = true;
    KeepDownloadedVersion();
    _saveGameManager->TriggerOnLoaded();
    return true;
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError(
        fmt::format("{} Error during merging game progress: {}", kLogPrefix, error.what()));
    return false;
  }
}

void GameProgressSynchronizerBase::ApplyOrRestore(const std::string& combinedProgress) {
  const auto downloaded = ParseCollection(combinedProgress);
  const auto local = ParseCollection(_gameProgressDataManager->CreateCombinedGameProgressData());
  try {
    _gameProgressDataManager->ApplyCombinedGameProgressData(downloaded);
  } catch (...) {
    _gameProgressDataManager->ApplyCombinedGameProgressData(local);
    _saveGameManager->TriggerOnLoaded();
    throw;
  }
}

bool GameProgressSynchronizerBase::TryUseRetry(std::string_view failure, const std::exception& error) {
  if (_retryCount >= MaxRetries) return false;
  Warn(failure, fmt::format("{}, retrying: [{}/{}]", error.what(), ++_retryCount, MaxRetries));
  return true;
}

std::string GameProgressSynchronizerBase::GetVersionHash() const {
  return _versionHashStorage->GetHash(_dataSet.VersionHashType);
}

int GameProgressSynchronizerBase::CurrentSaveVersion() const { return _saveGameManager->GetSaveGame()->Version(); }

void GameProgressSynchronizerBase::StoreVersionHash(std::string_view hash) {
  _versionHashStorage->StoreHash(_dataSet.VersionHashType, hash);
}

}  // namespace torvane
