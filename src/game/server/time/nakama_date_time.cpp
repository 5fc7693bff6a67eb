/*
 * Converts between the server's date texts and DateTime, answering a bad text with nullopt instead
 * of an exception.
 */
#include "game/server/time/nakama_date_time.h"

#include "engine/base/strings.h"

namespace torvane {

namespace NakamaDateTime {

std::optional<DateTime> TryParseNakamaDate(std::string_view date) { return DateTime::TryParse(date); }

std::optional<DateTime> TryParseUnixSecondsDate(std::string_view date) {
  const std::optional<int64_t> seconds = TryParseInt64(date);
  // The range is checked before the conversion, so a number that DateTime cannot hold also gives
  // nothing.
  if (!seconds || *seconds < DateTime::MinValue().ToUnixSeconds() || *seconds > DateTime::MaxValue().ToUnixSeconds())
    return std::nullopt;
  return DateTime::FromUnixSeconds(*seconds);
}

std::string ToNakamaDateString(DateTime dateTime) { return dateTime.ToString("u"); }

}  // namespace NakamaDateTime

}  // namespace torvane
