#pragma once

#include <exception>
#include <string_view>

namespace torvane {

class ICrashlytics;

/// Where the game writes its diagnostics: to the engine's log and, once one is registered, to the crash log. Any thread
/// may call it. (The analytics service of the same name lives in `torvane::analytics`.)
class FirebaseAnalyticsWrapper {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(const std::exception& exception);

  /// On the main thread. The crash log is kept until the application ends.
  static void SetCrashlytics(ICrashlytics* crashlytics);
};

/// The short way to the facade for shared code.
class DebugLogger {
 public:
  static void LogError(std::string_view message, bool /*silent*/ = false) {
    FirebaseAnalyticsWrapper::LogError(message);
  }
  static void LogWarning(std::string_view message) { FirebaseAnalyticsWrapper::LogWarning(message); }
};

}  // namespace torvane
