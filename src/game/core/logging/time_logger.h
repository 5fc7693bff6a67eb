#pragma once

#include <string>
#include <string_view>

namespace torvane {

/// Times the steps of a long operation, and logs them as one message.
class TimeLogger {
 public:
  explicit TimeLogger(std::string prefix);

  /// Notes the time since the previous step.
  void AppendLog(std::string_view logStat);
  void CompleteAndShowLogs();

 private:
  std::string _prefix;
  float _timeFromStartBuild;
  float _currentTime;
  std::string _log;
};

}  // namespace torvane
