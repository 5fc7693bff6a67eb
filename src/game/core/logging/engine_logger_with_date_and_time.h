#pragma once

#include <string>
#include <string_view>

namespace torvane {

/// Puts the local time before every line of the engine's log. Development builds install it at boot.
class EngineLoggerWithDateAndTime {
 public:
  /// Until the application ends.
  static void Install();

  /// "[3.7 09:05:03] value".
  static std::string AppendCurrentDateAndTime(std::string_view value);
};

}  // namespace torvane
