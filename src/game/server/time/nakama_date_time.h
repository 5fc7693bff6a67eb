#pragma once

#include "engine/base/date_time.h"
#include "game/prelude.h"

namespace torvane {

/// The date texts that the game server speaks. A text that is no date gives nothing.
namespace NakamaDateTime {

/// A text without a zone is UTC; one with a zone is converted to UTC.
std::optional<DateTime> TryParseNakamaDate(std::string_view date);
std::optional<DateTime> TryParseUnixSecondsDate(std::string_view date);
std::string ToNakamaDateString(DateTime dateTime);

}  // namespace NakamaDateTime

}  // namespace torvane
