/*
 * Builds timer texts from a span's days, hours, minutes and seconds. Most formats find the leading
 * unit, choose how many units follow it, and let Write join the amounts and labels. The overloads
 * without labels fetch translations first. The compact forms set no gap between number and label,
 * and the others put a space there.
 */
#include "game/server/time/time_span_format.h"

#include <array>

#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "game/core/helpers/date_helpers.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/shop/currency_glyphs.h"

namespace torvane {

namespace TimeSpanFormat {
namespace {

using Helpers::TryGetTranslation;

// The order matters: the values index both the amounts and the labels, and LeadingUnit walks them
// from largest to smallest.
enum Unit { kDays, kHours, kMinutes, kSeconds, kUnitCount };
using Labels = std::array<Label, kUnitCount>;

// These are remainders, not totals: 26 hours give 1 day and 2 hours.
std::array<int, kUnitCount> AmountsOf(TimeSpan span) {
  return {span.Days(), span.Hours(), span.Minutes(), span.Seconds()};
}

/// The largest unit of which the span holds at least one, or else `smallest`.
int LeadingUnit(TimeSpan span, Unit smallest) {
  // The smallest unit is accepted untested, so 30 seconds with kMinutes as the smallest are
  // written as "0 min".
  int unit = kDays;
  while (unit < smallest && AmountsOf(span)[unit] < 1) ++unit;
  return unit;
}

/// The units from `first` to `last`, each with its label after `gap`.
std::string Write(TimeSpan span, const Labels& labels, int first, int last, std::string_view gap) {
  std::vector<std::string> parts;
  for (int unit = first; unit <= last; ++unit)
    parts.push_back(engine::Format("{0}{1}{2}", std::abs(AmountsOf(span)[unit]), gap, labels[unit]));
  return Join(" ", parts);
}

std::string WriteCompact(TimeSpan span, const Labels& labels, int unitCount) {
  const int first = LeadingUnit(span, kSeconds);
  // A zero between days and minutes would waste a place. One day, 5 minutes and 7 seconds become
  // "1d 5m" with two units and "1d 5m 7s" with three; with no minutes either, two units give "1d
  // 0h".
  const bool skipsHours = first == kDays && span.Hours() == 0 && span.Minutes() >= 1;
  if (skipsHours)
    return Write(span, labels, kDays, kDays, "") + " " + Write(span, labels, kMinutes, kMinutes + unitCount - 2, "");
  // The cap stops short spans from running past the last label: 45 seconds with two units give
  // just "45s".
  return Write(span, labels, first, std::min<int>(first + unitCount - 1, kSeconds), "");
}

std::string WriteMini(TimeSpan span, int unitCount) {
  return WriteCompact(span,
                      {TryGetTranslation("days_time"), TryGetTranslation("hours_time"),
                       TryGetTranslation("min_time_mini"), TryGetTranslation("sec_time_mini")},
                      unitCount);
}

}  // namespace

std::string Format(TimeSpan timeSpan, bool viewSeconds) {
  const std::string days = TryGetTranslation("days_time");
  const std::string hours = TryGetTranslation("hours_time");
  const std::string minutes = TryGetTranslation("min_time");
  return viewSeconds ? Format(timeSpan, days, hours, minutes, TryGetTranslation("sec_time"))
                     : Format(timeSpan, days, hours, minutes);
}

std::string Format(TimeSpan timeSpan, Label days, Label hours, Label minutes) {
  // The fourth label stays empty, and is not read because the last unit is minutes.
  return Write(timeSpan, {days, hours, minutes}, LeadingUnit(timeSpan, kMinutes), kMinutes, " ");
}

std::string Format(TimeSpan timeSpan, Label days, Label hours, Label minutes, Label seconds) {
  const int first = LeadingUnit(timeSpan, kSeconds);
  // Spans of a day or more stop at hours; shorter ones run down to seconds, so 45 seconds give "45
  // sec".
  return Write(timeSpan, {days, hours, minutes, seconds}, first, first == kDays ? kHours : kSeconds, " ");
}

std::string FormatMini2Sign(TimeSpan timeSpan) { return WriteMini(timeSpan, 2); }

std::string FormatMini3Sign(TimeSpan timeSpan) { return WriteMini(timeSpan, 3); }

std::string ShortFormat2Sign(TimeSpan timeSpan, Label days, Label hours, Label minutes, Label seconds) {
  return WriteCompact(timeSpan, {days, hours, minutes, seconds}, 2);
}

std::string ShortFormat3Sign(TimeSpan timeSpan, Label days, Label hours, Label minutes, Label seconds) {
  return WriteCompact(timeSpan, {days, hours, minutes, seconds}, 3);
}

std::string FormatLong(TimeSpan timeSpan) {
  const bool inDays = timeSpan.Days() >= 1;
  // The remainder is dropped: 30 hours count as one day.
  return Helpers::CountOf(std::abs(inDays ? timeSpan.Days() : timeSpan.Hours()), inDays ? "day" : "hour");
}

std::string FormatTimer(TimeSpan timeSpan) {
  const TimeSpan left = std::max(timeSpan, TimeSpan::Zero());
  // Hours come from the ticks because Hours() leaves out whole days: 4 days and 4 hours show as
  // 100. A span below zero shows as 00:00:00.
  return engine::Format("{0:00}:{1:00}:{2:00}", left.Ticks() / TimeSpan::kTicksPerHour, left.Minutes(), left.Seconds());
}

std::string AgoFormat(DateTime agoTime) {
  return AgoFormat(DateTime::UtcNow() - agoTime, TryGetTranslation("days_time"), TryGetTranslation("hours_time"),
                   TryGetTranslation("min_time"), TryGetTranslation("now_time"), TryGetTranslation("ago_time"));
}

std::string AgoFormat(TimeSpan timeSpan, Label days, Label hours, Label minutes, Label now, Label ago) {
  // Only the leading unit is shown, so 3 hours 50 minutes read "3 h ago". A time in the future
  // reaches no unit and reads as "now".
  const int unit = LeadingUnit(timeSpan, kSeconds);
  return unit == kSeconds ? std::string(now)
                          : Write(timeSpan, {days, hours, minutes}, unit, unit, " ") + " " + std::string(ago);
}

std::string AdsTimeFormat(TimeSpan timeSpan) {
  return engine::Format("<size=140%>{0}</size> {1} {2}", CurrencyGlyphs::GetByName(CurrencyGlyph::Timer),
                        TryGetTranslation("shop/free_in"), FormatMini2Sign(timeSpan));
}

}  // namespace TimeSpanFormat

}  // namespace torvane
