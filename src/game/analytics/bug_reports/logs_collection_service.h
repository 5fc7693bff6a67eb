#pragma once

#include <memory>
#include <mutex>

#include "engine/async/task.h"
#include "engine/base/log.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class BuildMetadata;
class FirebaseAuthService;
class FirebaseStorageService;
class IUserProfileInfoStorage;
class LogsCollectionSettings;

/// Copies the log while the game starts, and uploads it as a bug report if a step takes too long or fails. It tries one
/// upload at most, and switches the log off when it stops. It is inert unless its settings enable it.
class LogsCollectionService : public Object {
 public:
  static constexpr float DefaultCountDownTime = 20.0f;

  void Start();
  void Stop();
  void SendBugReport() { SendBugReportAsync().Forget(); }

  /// Sends a report once `time` seconds of game time have passed, unless stopped, or the runner is switched off.
  Task<> StartCountDown(Ref<Component> runner, float time = DefaultCountDownTime);
  void StopCountDown(const Task<>& countDown) { countDown.Cancel(); }
  void PauseCountDown(bool isPaused) { _isPaused = isPaused; }

 private:
  bool IsInert() const;
  void HandleLogs(LogLevel level, std::string_view message);
  Task<> CountDownForLogs(std::string name, float time);
  Task<> SendBugReportAsync();
  std::string CreateReport();
  std::string GenerateFileName() const;

  Inject<FirebaseAuthService> _firebaseAuthService;
  Inject<FirebaseStorageService> _firebaseStorageService;
  Inject<IUserProfileInfoStorage> _userProfileInfoStorage;
  Inject<LogsCollectionSettings> _logsCollectionSettings;
  Inject<BuildMetadata> _buildMetadata;
  bool _isStopped = false;
  bool _isPaused = false;
  /// Any thread may write to the log.
  std::mutex _mutex;
  std::string _logsBuilder;
  std::unique_ptr<LogListener> _listener;
};

}  // namespace torvane
