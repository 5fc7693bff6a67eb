#pragma once

#include "engine/base/date_time.h"
#include "game/prelude.h"

namespace torvane {

/// The date texts that the game server speaks. A failed parse gives false and the minimum date.
namespace NakamaDateTime {

/// A text without a zone is UTC; one with a zone is converted to UTC.
bool TryParseNakamaDate(std::string_view date, DateTime& nakamaDate);
bool TryParseUnixSecondsDate(std::string_view date, DateTime& dateTime);
std::string ToNakamaDateString(DateTime dateTime);

}  // namespace NakamaDateTime

}  // namespace torvane
