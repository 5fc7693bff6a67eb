#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

/// The engine's log. It may be written from any thread.
namespace engine {

/// `Debug` lines are for whoever looks into a fault: the console leaves them out unless told otherwise.
enum class LogLevel { Debug, Info, Warning, Error, Exception };

void WriteLog(LogLevel level, std::string_view message);

template <class... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Debug, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// "Type: message".
std::string DescribeException(const std::exception& exception);

/// Logs an exception, by default the one being handled, unless it is `Cancelled` or a write's failure that only repeats
/// the one before it (`FileError::IsRepeated`).
void LogException(std::string_view context = {}, const std::exception_ptr& exception = std::current_exception());

/// Calls a function, and logs what it throws. Tells whether it ran through.
template <class F>
bool Guarded(F&& function, std::string_view context = {}) {
  try {
    function();
    return true;
  } catch (...) {
    LogException(context);
    return false;
  }
}

/// The least level that is printed to standard error. Listeners get every line.
void SetConsoleLogLevel(LogLevel level);

/// The game's switch for the log: while off, nothing is printed. Each application begins with it on.
void SetLogEnabled(bool enabled);
bool IsLogEnabled();

/// Rewrites each line before it is printed or heard. Each application begins with none.
void SetLogDecorator(std::string (*decorate)(std::string_view message));

/// Receives every line for as long as it exists, on the thread that wrote it, one line at a time.
class LogListener {
 public:
  using Function = std::function<void(LogLevel, std::string_view)>;

  explicit LogListener(Function function);
  LogListener(const LogListener&) = delete;
  LogListener& operator=(const LogListener&) = delete;
  ~LogListener();

 private:
  Function _function;
};

}  // namespace engine
