/*
 * Turns a count of ticks into calendar fields, text, Unix time and local time, and back. No field
 * is stored: the getters work each one out from the ticks. Parsing runs three readers over one
 * scanner, each starting where the last stopped, and judges their results together at the end.
 * Formatting first widens a one-letter pattern, then writes the date field by field through a
 * callback. The replaceable clock is the one piece of shared mutable state, and it also decides
 * whether local time differs from UTC.
 */
#include "engine/base/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <mutex>
#include <stdexcept>

#include "engine/base/strings.h"
#include "engine/base/text_scanner.h"
#include "engine/base/time_pattern.h"

namespace engine {
namespace {

// Must agree with `kMaxTicks`, whose 3,652,059 days end with the last day of this year.
constexpr int kMaxYear = 9999;
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
// In the order of `DayOfWeek`, whose values index it.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

/// The replacement for the machine's clock, if any.
class ClockOverride {
 public:
  static ClockOverride& Instance() {
    static auto* instance = new ClockOverride;  // Never destroyed: the log asks for the time until the very end.
    return *instance;
  }

  // Hands out a copy, so that the clock runs outside the lock and may itself call `SetClock`
  // without a deadlock.
  std::function<DateTime()> Get() {
    const std::lock_guard lock(_mutex);
    return _clock;
  }
  void Set(std::function<DateTime()> clock) {
    const std::lock_guard lock(_mutex);
    _clock = std::move(clock);
  }

 private:
  std::mutex _mutex;
  std::function<DateTime()> _clock;
};

[[noreturn]] void ThrowOutOfRange() { throw std::out_of_range("A date must lie within the years 1 to 9999"); }

bool IsValidDate(int year, int month, int day) {
  // The month is checked before `DaysInMonth` is asked, which needs a real one.
  return year >= 1 && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= DateTime::DaysInMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// Starting from midnight makes the difference a whole number of days, so no rounding can shift a
// date before 1970.
std::chrono::year_month_day CalendarOf(DateTime date) {
  return std::chrono::sys_days(std::chrono::days((date.Date() - DateTime::UnixEpoch()).Days()));
}

DateTime FromUnixUnits(int64_t count, int64_t ticksPerUnit) {
  int64_t ticks = 0;
  // Signed overflow would be undefined, so it is caught here; `operator+` then checks the range of
  // the sum.
  if (__builtin_mul_overflow(count, ticksPerUnit, &ticks)) ThrowOutOfRange();
  return DateTime::UnixEpoch() + TimeSpan::FromTicks(ticks);
}

// The offset in force at that very moment, so summer and winter dates of one zone may differ. It
// is zero when the system cannot tell.
TimeSpan LocalOffsetAt(DateTime utc) {
  if (ClockOverride::Instance().Get()) return {};
  const std::time_t seconds = utc.ToUnixSeconds();
  std::tm local{};
  return localtime_r(&seconds, &local) ? TimeSpan(0, 0, static_cast<int>(local.tm_gmtoff)) : TimeSpan();
}

// Stops at the ends of the range where `operator+` would throw: 9999-12-31 23:30 plus an hour
// gives `MaxValue`. The callers add hours, far too little to overflow the sum.
DateTime AddClamped(DateTime date, TimeSpan span) {
  return DateTime::FromTicks(std::clamp<int64_t>(date.Ticks() + span.Ticks(), 0, DateTime::MaxValue().Ticks()));
}

std::optional<DateTime> ReadDate(TextScanner& scanner) {
  std::optional<int> year = scanner.ReadDigits(4, 4);
  std::optional<int> month, day;
  if (year) {
    const char separator = scanner.Take();
    if (separator != '-' && separator != '/' && separator != '.') return std::nullopt;
    month = scanner.ReadDigits(1, 2);
    // The second separator must repeat the first: `2024-05/01` leaves the day unset and is refused
    // below.
    if (scanner.Skip(separator)) day = scanner.ReadDigits(1, 2);
  } else {
    month = scanner.ReadDigits(1, 2);
    if (scanner.Skip('/')) day = scanner.ReadDigits(1, 2);
    if (scanner.Skip('/')) year = scanner.ReadDigits(4, 4);
  }
  if (!year || !month || !day || !IsValidDate(*year, *month, *day)) return std::nullopt;
  return DateTime(*year, *month, *day);
}

std::optional<TimeSpan> ReadTimeOfDay(TextScanner& scanner) {
  if (!scanner.Skip('T')) scanner.SkipRun(' ');
  std::optional<int> hour = scanner.ReadDigits(1, 2);
  // No digits means a date alone, which is midnight; a zone may still follow.
  if (!hour) return TimeSpan();

  const std::optional<int> minute = scanner.Skip(':') ? scanner.ReadDigits(1, 2) : std::nullopt;
  // Seconds may be left out, but a colon promises them: `13:05` passes and `13:05:` is refused.
  // Minutes are required once there is an hour.
  const std::optional<int> second = scanner.Skip(':') ? scanner.ReadDigits(1, 2) : 0;
  const int64_t fraction = scanner.Skip('.') ? scanner.ReadFraction(TimeSpan::kTicksPerSecond) : 0;
  scanner.SkipRun(' ');
  // 1 PM becomes 13 and 12 PM stays 12, while 12 AM becomes 0. `Skip("AM")` must come before the
  // test of the hour: the other way round, 9 AM would leave its suffix unread and the zone reader
  // would stumble over it.
  if (scanner.Skip("PM")) {
    if (*hour < 12) *hour += 12;
  } else if (scanner.Skip("AM") && *hour == 12) {
    hour = 0;
  }
  if (!minute || !second || !IsValidTime(*hour, *minute, *second)) return std::nullopt;
  return TimeSpan(*hour, *minute, *second) + TimeSpan::FromTicks(fraction);
}

std::optional<TimeSpan> ReadZoneOffset(TextScanner& scanner) {
  constexpr int kMaxOffsetHours = 14;
  scanner.SkipRun(' ');
  if (scanner.AtEnd() || scanner.Skip('Z') || scanner.Skip("GMT") || scanner.Skip("UTC")) return TimeSpan();

  const char sign = scanner.Take();
  const std::optional<int> hours = scanner.ReadDigits(1, 2);
  scanner.Skip(':');
  // Minutes are optional, and so is the colon: `+3`, `+0330` and `+03:30` are all read.
  const int minutes = scanner.ReadDigits(2, 2).value_or(0);
  if ((sign != '+' && sign != '-') || !hours || *hours > kMaxOffsetHours || minutes > 59) return std::nullopt;
  const TimeSpan offset(*hours, minutes, 0);
  return sign == '-' ? -offset : offset;
}

std::string_view ExpandStandardPattern(std::string_view pattern) {
  // Only a whole pattern counts as a standard one: `d` alone is the full date, but inside a longer
  // pattern it is the day. Other single letters, such as `M`, pass through as fields.
  if (pattern.empty() || pattern == "G") return "MM/dd/yyyy HH:mm:ss";
  if (pattern == "g") return "MM/dd/yyyy HH:mm";
  if (pattern == "d") return "MM/dd/yyyy";
  if (pattern == "t") return "HH:mm";
  if (pattern == "T") return "HH:mm:ss";
  if (pattern == "u") return "yyyy-MM-dd HH:mm:ssZ";
  if (pattern == "s") return "yyyy-MM-ddTHH:mm:ss";
  if (pattern == "o" || pattern == "O") return "yyyy-MM-ddTHH:mm:ss.fffffffZ";
  return pattern;
}

std::optional<std::string> WriteField(DateTime date, char letter, int length) {
  const auto padded = [length](int value) { return fmt::format("{:0{}}", value, length); };
  // Three letters give `Sep`, four or more `September`.
  const auto named = [length](std::string_view name) { return std::string(length == 3 ? name.substr(0, 3) : name); };
  switch (letter) {
    case 'y':
      return padded(length <= 2 ? date.Year() % 100 : date.Year());
    case 'M':
      return length <= 2 ? padded(date.Month()) : named(kMonthNames.at(date.Month() - 1));
    case 'd':
      return length <= 2 ? padded(date.Day()) : named(kDayNames.at(static_cast<size_t>(date.GetDayOfWeek())));
    case 'H':
      return padded(date.Hour());
    case 'h':
      // Hours 0 and 12 both give 12, and 13 gives (13 + 11) % 12 + 1 = 1.
      return padded((date.Hour() + 11) % 12 + 1);
    case 'm':
      return padded(date.Minute());
    case 's':
      return padded(date.Second());
    case 't':
      return std::string(date.Hour() < 12 ? "AM" : "PM").substr(0, length);
    default:
      return std::nullopt;
  }
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (!IsValidDate(year, month, day) || !IsValidTime(hour, minute, second) || millisecond < 0 || millisecond > 999) {
    throw std::out_of_range(fmt::format("No such date: {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
  }
  const std::chrono::sys_days date = std::chrono::year(year) / month / day;
  // The day count is negative before 1970 while the time still counts forwards: noon on 1969-12-31
  // is -1 day + 12 hours.
  const TimeSpan sinceEpoch(static_cast<int>(date.time_since_epoch().count()), hour, minute, second);
  _ticks = kUnixEpochTicks + sinceEpoch.Ticks() + millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::FromTicks(int64_t ticks) {
  // The private constructor checks nothing, so computed ticks must pass through here.
  if (ticks < 0 || ticks > kMaxTicks) ThrowOutOfRange();
  return DateTime(ticks);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) { return FromUnixUnits(seconds, TimeSpan::kTicksPerSecond); }

DateTime DateTime::UtcNow() {
  const std::function<DateTime()> clock = ClockOverride::Instance().Get();
  // A replacement must not call `UtcNow`, which would recurse without end; `SystemUtcNow` is there
  // for it.
  return clock ? clock() : SystemUtcNow();
}

DateTime DateTime::SystemUtcNow() {
  using TickDuration = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return FromUnixUnits(std::chrono::duration_cast<TickDuration>(sinceEpoch).count(), 1);
}

void DateTime::SetClock(std::function<DateTime()> clock) { ClockOverride::Instance().Set(std::move(clock)); }

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  // The readers look for capitals only, so this lets `t`, `z` and `pm` through.
  const std::string normalised = ToUpper(Trim(text));
  TextScanner scanner(normalised);
  const std::optional<DateTime> date = ReadDate(scanner);
  const std::optional<TimeSpan> time = ReadTimeOfDay(scanner);
  const std::optional<TimeSpan> offset = ReadZoneOffset(scanner);
  if (!date || !time || !offset || !scanner.AtEnd()) return std::nullopt;
  // The offset is subtracted to reach UTC: `13:00+03:00` is 10:00.
  return AddClamped(*date, *time - *offset);
}

DateTime DateTime::Parse(std::string_view text) {
  if (const std::optional<DateTime> date = TryParse(text)) return *date;
  throw FormatError(fmt::format("\"{}\" is not a date", QuoteForLog(text)));
}

int DateTime::DaysInMonth(int year, int month) {
  return static_cast<int>(static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day()));
}

int64_t DateTime::ToUnixSeconds() const {
  // Dividing before subtracting rounds down on both sides of 1970, since ticks are never negative:
  // half a second before the epoch gives -1, not 0.
  return _ticks / TimeSpan::kTicksPerSecond - kUnixEpochTicks / TimeSpan::kTicksPerSecond;
}

int64_t DateTime::ToUnixMilliseconds() const {
  return _ticks / TimeSpan::kTicksPerMillisecond - kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;
}

int DateTime::Year() const { return static_cast<int>(CalendarOf(*this).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarOf(*this).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarOf(*this).day())); }
int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

// Relies on Sunday being 0. The Unix epoch is day 719,162, and 719,163 % 7 = 4, a Thursday.
DayOfWeek DateTime::GetDayOfWeek() const {
  // The calendar's first day is a Monday.
  return static_cast<DayOfWeek>((_ticks / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::AddMonths(int months) const {
  // Months counted from year 0. January 31, 2024 plus one month gives 24,289: year 2024, remainder
  // 1, so February, with the day cut to 29. A negative index gives a year below 1 and throws
  // before its remainder is used.
  const int64_t index = int64_t{Year()} * 12 + Month() - 1 + months;
  const int year = static_cast<int>(index / 12);
  if (year < 1 || year > kMaxYear) ThrowOutOfRange();
  const int month = static_cast<int>(index % 12) + 1;
  return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

DateTime DateTime::ToLocalTime() const { return AddClamped(*this, LocalOffsetAt(*this)); }

std::string DateTime::ToString(std::string_view pattern) const {
  return ExpandTimePattern(ExpandStandardPattern(pattern), _ticks % TimeSpan::kTicksPerSecond,
                           [this](char letter, int length) { return WriteField(*this, letter, length); });
}

std::string DateTime::ToIsoString() const { return ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFZ"); }

DateTime DateTime::operator+(TimeSpan span) const {
  // Compared by subtraction, because the sum itself could overflow. A negative span cannot
  // overflow, and `FromTicks` refuses a result below zero.
  if (span.Ticks() > kMaxTicks - _ticks) ThrowOutOfRange();
  return FromTicks(_ticks + span.Ticks());
}

}  // namespace engine
