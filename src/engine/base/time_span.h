#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A signed length of time, counted in ticks of 100 nanoseconds.
class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds)
      : _ticks(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}

  static constexpr TimeSpan FromTicks(int64_t ticks) {
    TimeSpan span;
    span._ticks = ticks;
    return span;
  }
  static constexpr TimeSpan Zero() { return {}; }
  static constexpr TimeSpan MinValue() { return FromTicks(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return FromTicks(INT64_MAX); }

  /// These round to whole milliseconds and saturate; NaN gives zero.
  static constexpr TimeSpan FromMilliseconds(double milliseconds) {
    constexpr double kLimit = static_cast<double>(INT64_MAX / kTicksPerMillisecond - 1);
    if (milliseconds != milliseconds) return {};
    if (milliseconds >= kLimit) return MaxValue();
    if (milliseconds <= -kLimit) return MinValue();
    return FromTicks(static_cast<int64_t>(milliseconds + (milliseconds < 0 ? -0.5 : 0.5)) * kTicksPerMillisecond);
  }
  static constexpr TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1e3); }
  static constexpr TimeSpan FromMinutes(double minutes) { return FromMilliseconds(minutes * 60e3); }
  static constexpr TimeSpan FromHours(double hours) { return FromMilliseconds(hours * 3600e3); }
  static constexpr TimeSpan FromDays(double days) { return FromMilliseconds(days * 86400e3); }

  /// Reads `[-]d` or `[-][d.]hh:mm[:ss[.fffffff]]`.
  static std::optional<TimeSpan> TryParse(std::string_view text);

  constexpr int64_t Ticks() const { return _ticks; }

  /// The components share the span's sign.
  constexpr int Days() const { return static_cast<int>(_ticks / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(_ticks / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(_ticks / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }

  constexpr double TotalHours() const { return static_cast<double>(_ticks) / kTicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / kTicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / kTicksPerMillisecond; }

  /// The span without its sign.
  constexpr TimeSpan Duration() const { return _ticks < 0 ? -*this : *this; }

  /// "c" (the default) is `[-][d.]hh:mm:ss[.fffffff]` and "g" is `[-][d:]h:mm:ss[.FFFFFFF]`. Anything else is a pattern
  /// of `d`, `h`, `m`, `s`, `f` and `F` runs with backslash escapes, such as `mm\:ss`; a pattern shows no sign.
  std::string ToString(std::string_view pattern = {}) const;

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan operator-() const { return _ticks == INT64_MIN ? MaxValue() : FromTicks(-_ticks); }
  constexpr TimeSpan operator+(TimeSpan other) const { return FromTicks(_ticks + other._ticks); }
  constexpr TimeSpan operator-(TimeSpan other) const { return FromTicks(_ticks - other._ticks); }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

 private:
  int64_t _ticks = 0;
};

/// Lets `fmt` print a span.
inline std::string format_as(TimeSpan span) { return span.ToString(); }

}  // namespace engine
