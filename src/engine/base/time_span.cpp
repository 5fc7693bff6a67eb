/*
 * Reads spans from text and writes them back. Both directions work on the size alone and treat the
 * sign apart, so the digits are never negative. The named formats are built by calling `ToString`
 * again with plain patterns, which end in `ExpandTimePattern`.
 */
#include "engine/base/time_span.h"

#include <fmt/format.h>

#include "engine/base/strings.h"
#include "engine/base/text_scanner.h"
#include "engine/base/time_pattern.h"

namespace engine {
namespace {

// Checking against this first keeps the multiplication into ticks from overflowing.
constexpr int kMaxDays = TimeSpan::MaxValue().Days();

std::optional<TimeSpan> ReadUnsignedSpan(TextScanner& scanner) {
  const std::optional<int> first = scanner.ReadDigits(1, 8);
  if (!first || *first > kMaxDays) return std::nullopt;
  if (scanner.AtEnd()) return TimeSpan(*first, 0, 0, 0);

  const bool hasDays = scanner.Skip('.');
  // Without a dot the first number was the hours: "5:30" is five and a half hours, while "5.3:30"
  // is five days, three hours and a half.
  const std::optional<int> hours = hasDays ? scanner.ReadDigits(1, 2) : first;
  const std::optional<int> minutes = scanner.Skip(':') ? scanner.ReadDigits(1, 2) : std::nullopt;
  // Seconds may be left out, but a colon with no digits after it fails the whole text.
  const std::optional<int> seconds = scanner.Skip(':') ? scanner.ReadDigits(1, 2) : 0;
  const int64_t fraction = scanner.Skip('.') ? scanner.ReadFraction(TimeSpan::kTicksPerSecond) : 0;
  if (!hours || !minutes || !seconds || !scanner.AtEnd()) return std::nullopt;
  if (*hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;
  // The last day is only partly within range: the longest span, which a saturated one is, still reads back.
  const TimeSpan days(hasDays ? *first : 0, 0, 0, 0);
  const TimeSpan rest = TimeSpan(*hours, *minutes, *seconds) + TimeSpan::FromTicks(fraction);
  // Subtracting on this side avoids an overflow in the sum.
  if (rest > TimeSpan::MaxValue() - days) return std::nullopt;
  return days + rest;
}

}  // namespace

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  const std::string trimmed = Trim(text);
  TextScanner scanner(trimmed);
  const bool negative = scanner.Skip('-');
  const std::optional<TimeSpan> span = ReadUnsignedSpan(scanner);
  return span && negative ? -*span : span;
}

std::string TimeSpan::ToString(std::string_view pattern) const {
  // Negating the minimum saturates, so `MinValue` prints like the negated `MaxValue`.
  const TimeSpan size = Duration();
  const int64_t fraction = size._ticks % kTicksPerSecond;
  const std::string sign = _ticks < 0 ? "-" : "";
  const bool hasDays = size.Days() != 0;

  if (pattern.empty() || pattern == "c") {
    // The inner calls show no sign, so it is put in front once.
    return sign + ToString(hasDays ? "d.hh:mm:ss" : "hh:mm:ss") + (fraction != 0 ? ToString(".fffffff") : "");
  }
  if (pattern == "g") return sign + ToString(hasDays ? "d:h:mm:ss.FFFFFFF" : "h:mm:ss.FFFFFFF");

  return ExpandTimePattern(pattern, fraction, [size](char letter, int length) -> std::optional<std::string> {
    switch (letter) {
      case 'd':
        return fmt::format("{:0{}}", size.Days(), length);
      case 'h':
        return fmt::format("{:0{}}", size.Hours(), length);
      case 'm':
        return fmt::format("{:0{}}", size.Minutes(), length);
      case 's':
        return fmt::format("{:0{}}", size.Seconds(), length);
      default:
        return std::nullopt;
    }
  });
}

}  // namespace engine
