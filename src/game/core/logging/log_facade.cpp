/*
 * Writes messages and exceptions to the engine's log, then passes them to the crash-report service
 * while one is set. The same mutex covers calling the service and replacing it, so another thread
 * can't release it in the middle of a call.
 */
#include "game/core/logging/log_facade.h"

#include <mutex>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "game/core/logging/crashlytics.h"

namespace torvane {
namespace {

// Other threads may not touch a handle, so they go through this pointer, which `registration` keeps valid.
std::recursive_mutex crashlyticsMutex;
ICrashlytics* crashlyticsInstance = nullptr;

struct Registration {
  ~Registration() { Set(nullptr); }

  void Set(ICrashlytics* crashlytics) {
    const std::lock_guard lock(crashlyticsMutex);
    // The pointer changes before the owner, which may release the old service; by then nothing
    // points to it.
    crashlyticsInstance = crashlytics;
    owner = crashlytics;
  }

  Shared<ICrashlytics> owner;
};

PerApp<Registration> registration;

// The mutex is recursive, so a service that logs during its own call doesn't lock up its thread.
template <class F>
void TellCrashLog(F tell) {
  const std::lock_guard lock(crashlyticsMutex);
  if (crashlyticsInstance) Guarded(tell, "crash log");
}

void Write(LogLevel level, std::string_view typeName, std::string_view message) {
  WriteLog(level, message);
  TellCrashLog([&] { crashlyticsInstance->Log(fmt::format("Log type: {0}, message: {1}", typeName, message)); });
}

}  // namespace

void FirebaseAnalyticsWrapper::Log(std::string_view message) { Write(LogLevel::Info, "Log", message); }

void FirebaseAnalyticsWrapper::LogWarning(std::string_view message) { Write(LogLevel::Warning, "Warning", message); }

void FirebaseAnalyticsWrapper::LogError(std::string_view message) { Write(LogLevel::Error, "Error", message); }

void FirebaseAnalyticsWrapper::LogException(const std::exception& exception) {
  // Cancellations and repeated write failures reach neither log.
  if (dynamic_cast<const Cancelled*>(&exception) || IsRepeatedWriteFailure(exception)) return;
  WriteLog(LogLevel::Exception, DescribeException(exception));
  TellCrashLog([&] { crashlyticsInstance->LogException(exception); });
}

void FirebaseAnalyticsWrapper::SetCrashlytics(ICrashlytics* crashlytics) { registration->Set(crashlytics); }

}  // namespace torvane
