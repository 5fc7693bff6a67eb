#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/time_span.h"

namespace engine {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A clock value from year 1 to 9999, in ticks of 100 nanoseconds. It carries no zone: values are UTC unless they came
/// from `Now` or `ToLocalTime`. Leaving the range throws `std::out_of_range`.
class DateTime {
 public:
  /// Year 1, January 1.
  constexpr DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  static constexpr DateTime MinValue() { return {}; }
  static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }
  static constexpr DateTime UnixEpoch() { return DateTime(kUnixEpochTicks); }
  static DateTime FromTicks(int64_t ticks);
  static DateTime FromUnixSeconds(int64_t seconds);

  /// The wall clock, which `SetClock` can replace.
  static DateTime UtcNow();
  static DateTime Now() { return UtcNow().ToLocalTime(); }
  /// The machine's clock, whatever `SetClock` was given.
  static DateTime SystemUtcNow();
  /// Makes `UtcNow` ask `clock`, from any thread; an empty one restores the machine's. While it is replaced, local time
  /// is UTC, so that a play-through repeats anywhere.
  static void SetClock(std::function<DateTime()> clock);

  /// Reads `yyyy-MM-dd` or `MM/dd/yyyy`, then optionally `[T ]HH:mm[:ss[.fffffff]] [AM|PM]` and a zone (`Z`, `+03:00`).
  /// The result is UTC; a text without a zone is taken as UTC.
  static std::optional<DateTime> TryParse(std::string_view text);
  /// As `TryParse`, but throws `FormatError`.
  static DateTime Parse(std::string_view text);

  static int DaysInMonth(int year, int month);

  constexpr int64_t Ticks() const { return _ticks; }
  int64_t ToUnixSeconds() const;
  int64_t ToUnixMilliseconds() const;

  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  DayOfWeek GetDayOfWeek() const;
  constexpr int Hour() const { return TimeOfDay().Hours(); }
  constexpr int Minute() const { return TimeOfDay().Minutes(); }
  constexpr int Second() const { return TimeOfDay().Seconds(); }
  /// The midnight that began this day.
  constexpr DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::kTicksPerDay); }
  constexpr TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::kTicksPerDay); }

  DateTime AddMilliseconds(double value) const { return *this + TimeSpan::FromMilliseconds(value); }
  DateTime AddSeconds(double value) const { return *this + TimeSpan::FromSeconds(value); }
  DateTime AddMinutes(double value) const { return *this + TimeSpan::FromMinutes(value); }
  DateTime AddHours(double value) const { return *this + TimeSpan::FromHours(value); }
  DateTime AddDays(double value) const { return *this + TimeSpan::FromDays(value); }
  /// Keeps the day of the month, or takes the last one that the month has.
  DateTime AddMonths(int months) const;

  DateTime ToLocalTime() const;

  /// "u" is `2024-05-01 13:00:00Z`, "s" is `2024-05-01T13:00:00`, "o" is `2024-05-01T13:00:00.0000000Z`, "g" is
  /// `05/01/2024 13:00` and the default is `05/01/2024 13:00:00`. Anything else is a pattern, such as `MMM dd, yyyy`.
  std::string ToString(std::string_view pattern = {}) const;
  /// `2024-05-01T13:00:00Z`, with a fraction only when there is one: the form that JSON carries.
  std::string ToIsoString() const;

  constexpr auto operator<=>(const DateTime&) const = default;
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  constexpr TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

 private:
  static constexpr int64_t kUnixEpochTicks = 719'162 * TimeSpan::kTicksPerDay;
  static constexpr int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;

  constexpr explicit DateTime(int64_t ticks) : _ticks(ticks) {}

  int64_t _ticks = 0;
};

/// Lets `fmt` print a date.
inline std::string format_as(DateTime date) { return date.ToString(); }

}  // namespace engine
