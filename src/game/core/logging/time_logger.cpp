/*
 * Gathers one text in memory, with a line for each step, and writes it to the log only when the
 * whole operation is complete.
 */
#include "game/core/logging/time_logger.h"

#include "engine/async/time.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "game/prelude.h"

namespace torvane {

TimeLogger::TimeLogger(std::string prefix)
    : _prefix(std::move(prefix)), _timeFromStartBuild(Time::UnscaledNow()), _currentTime(_timeFromStartBuild) {}

void TimeLogger::AppendLog(std::string_view logStat) {
  const float now = Time::UnscaledNow();
  _log += Format("{0} {1}: {2}", _prefix, logStat, now - _currentTime) + '\n';
  // Moving the mark makes each line a step's own time: after a start at 0, calls at 2 and 5 note 2
  // and 3.
  _currentTime = now;
}

void TimeLogger::CompleteAndShowLogs() {
  _log += Format("{0} Full time: {1}", _prefix, Time::UnscaledNow() - _timeFromStartBuild);
  WriteLog(LogLevel::Info, _log);
}

}  // namespace torvane
