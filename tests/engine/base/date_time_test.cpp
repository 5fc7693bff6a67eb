/*
 * Pins down DateTime and TimeSpan at the edges of their ranges, in their text forms and in
 * parsing. A DateTime that would leave the calendar throws, while an oversized TimeSpan::FromDays
 * stops at MaxValue. Both TryParse methods return nothing for text they refuse. The clock behind
 * UtcNow and Now is shared by the whole process, so a test that replaces it has to put it back.
 */
#include "engine/base/date_time.h"

#include <gtest/gtest.h>

#include "engine/base/strings.h"

namespace engine {
namespace {

TEST(DateTime, KnowsTheCalendarFromEndToEnd) {
  EXPECT_EQ(DateTime().ToString("u"), "0001-01-01 00:00:00Z");
  EXPECT_EQ(DateTime::MaxValue().ToString("o"), "9999-12-31T23:59:59.9999999Z");
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
  EXPECT_EQ(DateTime::FromUnixSeconds(1709211845), DateTime(2024, 2, 29, 13, 4, 5));
  // Half a second before the epoch is -0.5, which rounds down to -1 and not towards zero.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
  EXPECT_EQ(DateTime(2024, 2, 29).GetDayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  // February 2024 has no 31st, so the day is cut to the 29th and the hour stays.
  EXPECT_EQ(DateTime(2024, 1, 31, 8).AddMonths(1), DateTime(2024, 2, 29, 8));
  EXPECT_EQ(DateTime(2024, 2, 9, 13, 4, 5).ToString("ddd MMM dd, yyyy 'at' h:mm tt"), "Fri Feb 09, 2024 at 1:04 PM");
  EXPECT_EQ(DateTime(2024, 2, 9).ToIsoString(), "2024-02-09T00:00:00Z");
  EXPECT_EQ(DateTime(2024, 2, 9, 0, 0, 0, 250).ToIsoString(), "2024-02-09T00:00:00.25Z");
}

TEST(DateTime, LeavingTheRangeThrows) {
  EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1) + TimeSpan::MaxValue(), std::out_of_range);
  EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(DateTime, ParsesLenientlyIntoUtc) {
  // Each text names 13:00 UTC: 16:00 less three hours, 11:30 plus an hour and a half, and a text
  // without a zone counts as UTC already.
  for (const char* text : {"2024-05-01 13:00:00Z", " 2024-05-01T13:00:00 ", "2024-05-01T16:00:00+03:00",
                           "2024-5-1 11:30-0130", "05/01/2024 1:00:00 pm", "2024-05-01T13:00:00.000000000Z"}) {
    EXPECT_EQ(DateTime::TryParse(text), DateTime(2024, 5, 1, 13)) << text;
  }
  EXPECT_EQ(DateTime::TryParse("2024-05-01"), DateTime(2024, 5, 1));
  for (const char* text : {"", "soon", "2024-02-30", "2024-05-01 24:00", "2024-05-01 13", "2024-05-01 13:00:00Zx"}) {
    EXPECT_FALSE(DateTime::TryParse(text)) << text;
  }
  EXPECT_THROW(DateTime::Parse(""), FormatError);
}

TEST(DateTime, FollowsAReplacedClock) {
  DateTime::SetClock([] { return DateTime(2030, 1, 1); });
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 1, 1));
  EXPECT_EQ(DateTime::Now(), DateTime(2030, 1, 1));
  // An empty function brings back the real clock; without this, later tests in the process would
  // still read 2030.
  DateTime::SetClock({});
  EXPECT_NE(DateTime::UtcNow(), DateTime(2030, 1, 1));
}

TEST(TimeSpan, WritesAndReadsItsForms) {
  const TimeSpan span = TimeSpan(1, 2, 3, 4) + TimeSpan::FromSeconds(0.25);
  EXPECT_EQ((-span).ToString(), "-1.02:03:04.2500000");
  EXPECT_EQ(span.ToString("g"), "1:2:03:04.25");
  // A custom pattern writes no sign by itself, so the negative span reads as a positive one.
  EXPECT_EQ((-span).ToString(R"(m\m\ ss\.ff\s)"), "3m 04.25s");
  EXPECT_EQ(TimeSpan::TryParse((-span).ToString()), -span);
  EXPECT_EQ(TimeSpan::TryParse("3"), TimeSpan::FromDays(3));
  EXPECT_EQ(TimeSpan::TryParse("01:30"), TimeSpan::FromMinutes(90));
  EXPECT_FALSE(TimeSpan::TryParse("01:60"));
  EXPECT_EQ(TimeSpan::FromDays(1e30), TimeSpan::MaxValue());
}

TEST(TimeSpan, TheLongestSpansReadBackAndNoLongerOneDoes) {
  EXPECT_EQ(TimeSpan::TryParse(TimeSpan::MaxValue().ToString()), TimeSpan::MaxValue());
  // The lowest value has no positive counterpart in 64 bits, so it reads back as the negated
  // maximum.
  EXPECT_EQ(TimeSpan::TryParse(TimeSpan::MinValue().ToString()), -TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::TryParse("10675199"), TimeSpan::FromTicks(10675199 * TimeSpan::kTicksPerDay));
  // The first is one tick more than a signed 64-bit count can hold, as the maximum ends in
  // .4775807.
  for (const char* beyond : {"10675199.02:48:05.4775808", "10675199.23:00:00", "-10675199.03:00", "10675200"}) {
    EXPECT_FALSE(TimeSpan::TryParse(beyond)) << beyond;
  }
}

}  // namespace
}  // namespace engine
