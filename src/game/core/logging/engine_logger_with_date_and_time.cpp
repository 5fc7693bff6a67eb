/*
 * Registers a decorator with the engine's log that puts the current local time before the text it
 * is given.
 */
#include "game/core/logging/engine_logger_with_date_and_time.h"

#include "engine/base/date_time.h"
#include "engine/base/log.h"

namespace torvane {

void EngineLoggerWithDateAndTime::Install() { engine::SetLogDecorator(&AppendCurrentDateAndTime); }

std::string EngineLoggerWithDateAndTime::AppendCurrentDateAndTime(std::string_view value) {
  // Read once, so that all the parts belong to the same moment.
  const auto now = engine::DateTime::Now();
  return fmt::format("[{}.{} {:02}:{:02}:{:02}] {}", now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second(),
                     value);
}

}  // namespace torvane
