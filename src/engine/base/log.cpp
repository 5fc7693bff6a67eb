/*
 * Passes each line through the optional decorator, prints it if the switch and level allow, then
 * hands it to the listeners. One mutex guards all this state and stays held while listeners run. A
 * listener that throws leads through Guarded and LogException back into WriteLog, which does not
 * send that failure to the listeners.
 */
#include "engine/base/log.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/scope_guard.h"
#include "engine/base/type_registry.h"

namespace engine {
namespace {

// Indexed by the value of LogLevel, so the order must match the enum: Warning is 2.
constexpr std::array kLevelNames = {"debug", "info", "warning", "error", "exception"};

struct LogState {
  // Recursive, because a listener runs with the lock held and may itself log or create a
  // LogListener.
  std::recursive_mutex mutex;
  std::vector<const LogListener::Function*> listeners;
  LogLevel consoleLevel = LogLevel::Info;
  std::string (*decorate)(std::string_view) = nullptr;
  bool enabled = true;
  bool notifying = false;
};

// Never destroyed, so that statics can log while the program exits.
LogState& TheLog() {
  static LogState& state = *new LogState;
  return state;
}

}  // namespace

void WriteLog(LogLevel level, std::string_view message) {
  LogState& log = TheLog();
  const std::lock_guard lock(log.mutex);
  std::string decorated;
  // Assigned right to left: decorated owns the new text that message then views.
  if (log.decorate) message = decorated = log.decorate(message);
  if (log.enabled && level >= log.consoleLevel) {
    const std::string line = fmt::format("[{}] {}\n", kLevelNames[static_cast<size_t>(level)], message);
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (log.notifying) return;  // a listener that logs must not hear itself
  log.notifying = true;
  const ScopeGuard done([&] { log.notifying = false; });
  // By index, since a listener that registers another may make the vector reallocate.
  for (size_t i = 0; i < log.listeners.size(); ++i) {
    Guarded([&] { (*log.listeners[i])(level, message); }, "log listener");
  }
}

std::string DescribeException(const std::exception& exception) {
  return fmt::format("{}: {}", ShortTypeName(typeid(exception)), exception.what());
}

void LogException(std::string_view context, const std::exception_ptr& exception) {
  // Outside a handler the default argument is null, which must not be rethrown.
  if (!exception) return;
  std::string text;
  try {
    std::rethrow_exception(exception);
  } catch (const Cancelled&) {
    return;
  } catch (const std::exception& error) {
    if (IsRepeatedWriteFailure(error)) return;
    text = DescribeException(error);
  } catch (...) {
    text = "Unknown exception";
  }
  WriteLog(LogLevel::Exception, context.empty() ? text : fmt::format("{} (in {})", text, context));
}

void SetConsoleLogLevel(LogLevel level) {
  const std::lock_guard lock(TheLog().mutex);
  TheLog().consoleLevel = level;
}

void SetLogEnabled(bool enabled) {
  const std::lock_guard lock(TheLog().mutex);
  TheLog().enabled = enabled;
}

bool IsLogEnabled() {
  const std::lock_guard lock(TheLog().mutex);
  return TheLog().enabled;
}

void SetLogDecorator(std::string (*decorate)(std::string_view)) {
  const std::lock_guard lock(TheLog().mutex);
  TheLog().decorate = decorate;
}

LogListener::LogListener(Function function) : _function(std::move(function)) {
  const std::lock_guard lock(TheLog().mutex);
  TheLog().listeners.push_back(&_function);
}

LogListener::~LogListener() {
  // Waits for a line being delivered on another thread, so _function outlives that call.
  const std::lock_guard lock(TheLog().mutex);
  std::erase(TheLog().listeners, &_function);
}

}  // namespace engine
