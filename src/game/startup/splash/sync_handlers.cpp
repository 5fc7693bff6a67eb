// The splash steps that bring local progress and configuration in line with the server.

#include "engine/assets/content.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/locale/localization.h"
#include "engine/serial/archive.h"
#include "game/config/remote/game_configuration_service.h"
#include "game/core/logging/log_facade.h"
#include "game/server/nakama_session_manager.h"
#include "game/server/sync/game_progress_synchronizer.h"
#include "game/startup/pipeline/request_handler.h"
#include "game/startup/splash/splash_requests.h"

namespace torvane {

namespace {

constexpr char kLogPrefix[] = "[GameProgressSync]";

}  // namespace

/// Carries out the server's order to throw the local progress away, and then has the order cleared.
class ForceDownloadGameProgressRequestHandler final : public SplashHandler<ForceDownloadGameProgressRequest> {
 private:
  static constexpr char GetUpdateLocalSaveRpc[] = "get_update_local_save";
  static constexpr char ResetUpdateLocalSaveRpc[] = "reset_update_local_save";

  Task<> Fulfill() override {
    BeginWatchedStep();
    co_await ForceUpdate();
    EndStep();
  }

  Task<> ForceUpdate() {
    if (!co_await CheckForForceUpdate()) {
      LogInfo("{} Skipping force game progress download", kLogPrefix);
      co_return;
    }
    while (!co_await ForceDownloadProgress()) {
      // No reconnect brings a copy that the server does not have, so the player goes on with the local progress.
      // The order stands, since it was not carried out.
      if (!co_await IsProgressStored()) {
        LogWarning("{} The server holds no progress to download: keeping the local progress", kLogPrefix);
        co_return;
      }
      co_await WaitForReconnect();
    }
    // A copy that cannot be applied leaves the order standing, for the next launch to carry out.
    if (_gameProgressSynchronizer->AcceptMergeGameProgress()) {
      while (!co_await ResetUpdateLocalSave()) co_await WaitForReconnect();
    }
  }

  /// A check that fails counts as no order.
  Task<bool> CheckForForceUpdate() {
    if (co_await _nakamaSessionManager->RefreshSessionAsync() != AuthResult::Success) co_return false;
    try {
      const std::string answer = (co_await Rpc(GetUpdateLocalSaveRpc)).Payload;
      if (answer != "true" && answer != "false")
        LogError("{} Invalid payload value: {}", kLogPrefix, QuoteForLog(answer));
      co_return answer == "true";
    } catch (const std::exception& failure) {
      LogWarning("{0} Error during force update check: {1}", kLogPrefix, DescribeException(failure));
      co_return false;
    }
  }

  /// Whether there is a copy to apply.
  Task<bool> ForceDownloadProgress() {
    const GameProgressSyncResult result = (co_await _gameProgressSynchronizer->DownloadPlayerProgress()).Result;
    co_return result == GameProgressSyncResult::MergeConflict || result == GameProgressSyncResult::Downloaded;
  }

  /// Whether the server has a copy of the progress to give. A check that fails counts as yes, so that a reconnect
  /// tries the download again.
  Task<bool> IsProgressStored() {
    try {
      const Shared<services::ISession> session = _nakamaSessionManager->CurrentSession();
      const services::ApiStorageObjects stored = co_await _nakamaSessionManager->Client()->ReadStorageObjectsAsync(
          session, {_gameProgressSynchronizer->CreateReadStorageObject(session->UserId())});
      co_return stored.Objects.size() == 1 && !stored.Objects.front().Value.empty();
    } catch (const std::exception& failure) {
      LogWarning("{0} Error while looking for the stored progress: {1}", kLogPrefix, DescribeException(failure));
      co_return true;
    }
  }

  Task<bool> ResetUpdateLocalSave() {
    try {
      co_await Rpc(ResetUpdateLocalSaveRpc);
      co_return true;
    } catch (const std::exception& failure) {
      LogWarning("{0} Error update local save reset: {1}", kLogPrefix, DescribeException(failure));
      co_return false;
    }
  }

  Task<services::ApiRpc> Rpc(std::string id) {
    return _nakamaSessionManager->Client()->RpcAsync(_nakamaSessionManager->CurrentSession(), std::move(id));
  }

  Inject<IGameProgressSynchronizer> _gameProgressSynchronizer{SyncConstants::SavedProgressStorageKey};
  Inject<INakamaSessionManager> _nakamaSessionManager;
};
TORVANE_TYPE(ForceDownloadGameProgressRequestHandler);

/// Uploads a data set, or takes the server's copy where there is one already.
class SyncDataSetRequestHandler : public SplashScreenRequestHandler {
 protected:
  SyncDataSetRequestHandler(const char* storageKey, const char* resultFormat)
      : _gameProgressSynchronizer(storageKey), _resultFormat(resultFormat) {}

 private:
  Task<> Fulfill() override {
    BeginWatchedStep();
    while (!co_await SynchronizeSilently()) co_await WaitForReconnect();
    EndStep();
  }

  Task<bool> SynchronizeSilently() {
    const GameProgressSyncOutcome outcome = co_await _gameProgressSynchronizer->SynchronizeAsync();
    const GameProgressSyncResult result = outcome.Result;
    FirebaseAnalyticsWrapper::Log(Format(_resultFormat, Format("({0}, {1})", EnumName(result), outcome.Date)));
    if (result == GameProgressSyncResult::Downloaded) _gameProgressSynchronizer->AcceptMergeGameProgress();
    co_return result != GameProgressSyncResult::Error;
  }

  Inject<IGameProgressSynchronizer> _gameProgressSynchronizer;
  const char* _resultFormat;
};

class SyncGameProgressRequestHandler final : public HandlerOf<SyncGameProgressRequest, SyncDataSetRequestHandler> {
 public:
  SyncGameProgressRequestHandler()
      : HandlerOf(SyncConstants::SavedProgressStorageKey,
                  "[GameProgressSync] Game progress initialization sync result: {0}") {}
};
TORVANE_TYPE(SyncGameProgressRequestHandler);

class SyncAchievementsRequestHandler final : public HandlerOf<SyncAchievementsRequest, SyncDataSetRequestHandler> {
 public:
  SyncAchievementsRequestHandler()
      : HandlerOf(SyncConstants::AchievementsStorageKey, "Achievements initialization sync result: {0}") {}
};
TORVANE_TYPE(SyncAchievementsRequestHandler);

class SyncBattlePassRequestHandler final : public HandlerOf<SyncBattlePassRequest, SyncDataSetRequestHandler> {
 public:
  SyncBattlePassRequestHandler()
      : HandlerOf(SyncConstants::BattlePassStorageKey, "Battle Pass initialization sync result: {0}") {}
};
TORVANE_TYPE(SyncBattlePassRequestHandler);

/// Downloads the configuration records that have changed, and applies all that are stored.
class SyncGameConfigurationRequestHandler final : public SplashHandler<SyncGameConfigurationRequest> {
 private:
  Task<> Fulfill() override {
    BeginWatchedStep();
    const std::vector<std::string> keys = co_await _gameConfigurationService->ListConfigsToDownload();
    while (!keys.empty() && !co_await _gameConfigurationService->DownloadGameConfigurations(keys))
      co_await WaitForReconnect();
    _gameConfigurationService->ApplyAllGameConfigurations();
    EndStep();
  }

  Inject<IGameConfigurationService> _gameConfigurationService;
};
TORVANE_TYPE(SyncGameConfigurationRequestHandler);

/// Lays the server's news texts over the shipped ones. If the download fails, the last ones stay.
class SyncNewsLocalizationRequestHandler final : public SplashHandler<SyncNewsLocalizationRequest> {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _defaultLocalize);
  }

 private:
  static constexpr char kConfigKey[] = "LocalizationNewsConfig";

  void Start() override {
    if (!_defaultLocalize.empty())
      Localization::ImportCsv(Content::ReadText(_defaultLocalize), ImportMode::Merge, _defaultLocalize);
  }

  Task<> Fulfill() override {
    BeginStep();
    co_await _gameConfigurationService->DownloadGameConfig(kConfigKey);
    _gameConfigurationService->ApplyGameConfiguration(kConfigKey);
    EndStep();
  }

  /// The content file with the default news texts.
  std::string _defaultLocalize;
  Inject<IGameConfigurationService> _gameConfigurationService;
};
TORVANE_TYPE(SyncNewsLocalizationRequestHandler);

class ApplyABConfigurationRequestHandler final : public SplashHandler<ApplyABConfigurationRequest> {
 private:
  Task<> Fulfill() override {
    BeginStep();
    _abGameConfigurationService->ApplyABConfigurations();
    EndStep();
    co_return;
  }

  Inject<ABGameConfigurationService> _abGameConfigurationService;
};
TORVANE_TYPE(ApplyABConfigurationRequestHandler);

}  // namespace torvane
