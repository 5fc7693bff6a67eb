#pragma once

#include "engine/base/date_time.h"

namespace services {

/// The server's clock, and when its current day began.
struct ServerTime {
  engine::DateTime CurrentTimeUtc;
  engine::DateTime DayStartUtc;
};

}  // namespace services
