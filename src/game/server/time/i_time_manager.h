#pragma once

#include "engine/base/date_time.h"
#include "game/prelude.h"

namespace torvane {

enum class TimeSynchronizationPeriod {
  /// Five minutes either way.
  Short,
  /// From twelve hours behind to a day ahead.
  Long,
};

/// The time that timed features go by.
class ITimeManager {
 public:
  virtual ~ITimeManager() = default;

  /// Whether the server has told its time since the game started.
  virtual bool IsServerTimeAvailable() const = 0;
  /// The device's UTC time, or the server's when the two are too far apart.
  virtual DateTime GetServerOrClientDateTimeNow() = 0;
  /// Whether the device clock lies within the period's window around the server's.
  virtual bool IsTimeSynchronized(TimeSynchronizationPeriod synchronizationPeriod) const = 0;
};

}  // namespace torvane
