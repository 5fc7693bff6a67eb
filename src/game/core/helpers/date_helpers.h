#pragma once

#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "game/prelude.h"

/// Dates and ages as the player reads them.
namespace torvane::Helpers {

/// The form of a word that goes with a number in the current language. Where it declines by the last digits: 1 and
/// 21; 2 to 4; the rest. Elsewhere, as in English: 1; the rest, in `plural`.
std::string GetDeclension(int number, std::string nominativ, std::string genetiv, std::string plural);
/// The count and the word for its unit, "day" or "hour", in the form that the count takes: "21 days".
std::string CountOf(int count, std::string_view unit);
/// The age of a date: "3 days", "5 min" or "now".
std::string GetDateTimeFormat(DateTime dateTime);
/// "3 days ago", or "now".
std::string GetDateTimeAgoFormat(DateTime dateTime);
/// The whole days of a span: "3 days".
std::string DateToHoursString(TimeSpan timeSpan);
/// "2024-05-01 13:00:00Z".
std::string DateToString(DateTime date);
std::string CurrentDateAsString();

}  // namespace torvane::Helpers
