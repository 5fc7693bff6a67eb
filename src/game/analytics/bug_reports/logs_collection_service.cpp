/*
 * Buffers log messages through a listener and, when a countdown ends or a caller asks, joins them
 * to the device details and uploads the result as one text file. The upload waits for sign-in, and
 * once it has been tried, Stop ends the collection for good. Start has to come first, since the
 * buffer fills only while the listener exists.
 */
#include "game/analytics/bug_reports/logs_collection_service.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/guid.h"
#include "engine/scene/scene_object.h"
#include "game/analytics/analytics_settings.h"
#include "game/analytics/bug_reports/cloud_services.h"
#include "game/analytics/bug_reports/device_report.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/server/connection_settings.h"

namespace torvane {
namespace {

constexpr char kLogPrefix[] = "[LogsCollection]";

// Unsigned, so that bytes of UTF-8 text from 0x80 up do not turn negative and count as control
// codes.
bool IsUnsafeInFileName(unsigned char character) {
  return character == '/' || character == '\\' || character < ' ' || character == 0x7f;
}

}  // namespace

void LogsCollectionService::Start() {
  if (IsInert()) return;
  _listener =
      std::make_unique<LogListener>([this](LogLevel level, std::string_view message) { HandleLogs(level, message); });
}

void LogsCollectionService::Stop() {
  if (IsInert()) return;
  // From here IsInert holds, so a countdown that runs out later sends nothing and Start has no
  // effect.
  _isStopped = true;
  LogInfo("{} Stopping logs collection", kLogPrefix);
  _firebaseAuthService->Dispose();
  _listener.reset();
  SetLogEnabled(false);
  _logsBuilder = {};
}

Task<> LogsCollectionService::StartCountDown(Ref<Component> runner, float time) {
  return runner->StartCoroutine(CountDownForLogs(runner->TypeName(), time));
}

bool LogsCollectionService::IsInert() const { return _isStopped || !_logsCollectionSettings->IsEnabled(); }

void LogsCollectionService::HandleLogs(LogLevel level, std::string_view message) {
  static constexpr std::array kLevelNames{"Debug", "Log", "Warning", "Error", "Exception"};
  // A report holds what the console showed, and the console leaves debugging lines out.
  if (level == LogLevel::Debug) return;
  const std::lock_guard lock(_mutex);
  // The empty line is where a stack trace would go; the engine's log has none.
  _logsBuilder += fmt::format("[{}] {}\n\n", kLevelNames.at(static_cast<size_t>(level)), message);
}

Task<> LogsCollectionService::CountDownForLogs(std::string name, float time) {
  if (!_logsCollectionSettings->IsEnabled()) co_return;
  // With frames of 0.5 s, a time of 20 takes 41 passes, because the sum is exactly 20 after the
  // 40th. A pause halts the sum but not the waiting.
  for (float elapsed = 0; elapsed <= time;) {
    if (!_isPaused) elapsed += Time::DeltaTime();
    co_await WaitForEndOfFrame();
  }
  LogInfo("{} Countdown time reached for runner: {}", kLogPrefix, name);
  SendBugReport();
}

Task<> LogsCollectionService::SendBugReportAsync() {
  // A failed sign-in returns without Stop, so collection goes on and a later call may try again.
  if (IsInert() || !co_await _firebaseAuthService->AuthenticateAsync()) co_return;
  co_await _firebaseStorageService->UploadData(CreateReport(), GenerateFileName());
  Stop();
}

std::string LogsCollectionService::CreateReport() {
  const std::string device = CreateDeviceInfo(_userProfileInfoStorage->Username(), _buildMetadata->VersionCode());
  const std::lock_guard lock(_mutex);
  return device + "\n Console output: \n " + _logsBuilder;
}

std::string LogsCollectionService::GenerateFileName() const {
  // The name comes from the server, and must not choose the folder.
  std::string prefix = _userProfileInfoStorage->Username();
  // A name "a/b" gives "a_b_" before the GUID; an empty one adds no underscore.
  std::ranges::replace_if(prefix, IsUnsafeInFileName, '_');
  if (!prefix.empty()) prefix += '_';
  return prefix + Guid::NewGuid().ToString() + ".txt";
}

}  // namespace torvane
