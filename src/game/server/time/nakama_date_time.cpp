#include "game/server/time/nakama_date_time.h"

#include "engine/base/strings.h"

namespace torvane {

namespace NakamaDateTime {

bool TryParseNakamaDate(std::string_view date, DateTime& nakamaDate) {
  const std::optional<DateTime> parsed = DateTime::TryParse(date);
  nakamaDate = parsed.value_or(DateTime::MinValue());
  return parsed.has_value();
}

bool TryParseUnixSecondsDate(std::string_view date, DateTime& dateTime) {
  const std::optional<int64_t> seconds = TryParseInt64(date);
  const bool isDate =
      seconds && *seconds >= DateTime::MinValue().ToUnixSeconds() && *seconds <= DateTime::MaxValue().ToUnixSeconds();
  dateTime = isDate ? DateTime::FromUnixSeconds(*seconds) : DateTime::MinValue();
  return isDate;
}

std::string ToNakamaDateString(DateTime dateTime) { return dateTime.ToString("u"); }

}  // namespace NakamaDateTime

}  // namespace torvane
