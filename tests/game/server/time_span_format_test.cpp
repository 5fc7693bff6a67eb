/*
 * Pins the wording of time spans and of dates' ages, and the reading of the server's date strings.
 * One table of spans goes through two paths, directly and as ages counted back from now, which
 * must agree. The parsers return an empty optional for text they refuse.
 */
#include "game/server/time/time_span_format.h"

#include "game/core/helpers/date_helpers.h"
#include "game/server/time/nakama_date_time.h"
#include "support/engine_test.h"

namespace torvane {

namespace {

using TimeSpanFormatTest = EngineTest;

TEST_F(TimeSpanFormatTest, ShowsTheLargestUnits) {
  using namespace TimeSpanFormat;
  EXPECT_EQ(Format(TimeSpan(1, 2, 3, 4), false), "1 d 2 h 3 min");
  EXPECT_EQ(Format(TimeSpan(1, 2, 3, 4), true), "1 d 2 h");
  EXPECT_EQ(Format(TimeSpan(0, -5, -3), true), "3 sec");
  // A zero between two units is skipped here, so 2 d 0 h 5 min loses its hours, while the next
  // form keeps its zeros.
  EXPECT_EQ(FormatMini2Sign(TimeSpan(2, 0, 5, 0)), "2d 5m");
  EXPECT_EQ(FormatMini3Sign(TimeSpan(2, 0, 0, 9)), "2d 0h 0m");
  EXPECT_EQ(FormatLong(TimeSpan(0, 30, 0)), "0 hours");
  // Hours do not roll over into days, and minutes and seconds are padded to two digits.
  EXPECT_EQ(FormatTimer(TimeSpan(100, 5, 7)), "100:05:07");
  EXPECT_EQ(AgoFormat(DateTime::UtcNow().AddHours(-3)), "3 h ago");
  EXPECT_EQ(AgoFormat(DateTime::UtcNow().AddHours(3)), "now");
}

// The no-ads reward's time and the ages of dates count in English: 1 alone takes the singular.
TEST_F(TimeSpanFormatTest, CountsDaysAndHoursAsEnglishDoes) {
  const std::pair<TimeSpan, const char*> spans[] = {
      {TimeSpan(1, 0, 0, 0), "1 day"},    {TimeSpan(2, 0, 0, 0), "2 days"},     {TimeSpan(21, 0, 0, 0), "21 days"},
      {TimeSpan(31, 5, 0, 0), "31 days"}, {TimeSpan(101, 0, 0, 0), "101 days"}, {TimeSpan(111, 0, 0, 0), "111 days"},
      {TimeSpan(1, 0, 0), "1 hour"},      {TimeSpan(21, 0, 0), "21 hours"},     {TimeSpan(3, 0, 0), "3 hours"},
  };
  for (const auto& [span, text] : spans) {
    EXPECT_EQ(TimeSpanFormat::FormatLong(span), text);
    // The extra 10 s put the age just past the span and must not show: 21 h 10 s still reads "21
    // hours".
    EXPECT_EQ(Helpers::GetDateTimeFormat(DateTime::UtcNow() - span - TimeSpan(0, 0, 10)), text);
  }
  EXPECT_EQ(Helpers::DateToHoursString(TimeSpan(21, 0, 0, 0)), "21 days");
  EXPECT_EQ(Helpers::DateToHoursString(TimeSpan(1, 3, 0, 0)), "1 day");
  EXPECT_EQ(Helpers::GetDateTimeAgoFormat(DateTime::UtcNow().AddDays(-21)), "21 days ago");
}

TEST_F(TimeSpanFormatTest, ReadsTheServersDatesOrNothing) {
  using namespace NakamaDateTime;
  EXPECT_EQ(TryParseNakamaDate("2024-05-01 13:45:07Z"), DateTime(2024, 5, 1, 13, 45, 7));
  EXPECT_EQ(TryParseNakamaDate("soon"), std::nullopt);
  EXPECT_EQ(TryParseUnixSecondsDate("86400"), DateTime(1970, 1, 2));
  // A whole number is refused too when it is too large: this one lies some 317,000 years after
  // 1970.
  EXPECT_EQ(TryParseUnixSecondsDate("9999999999999"), std::nullopt);
  EXPECT_EQ(TryParseUnixSecondsDate("1.5"), std::nullopt);
}

}  // namespace

}  // namespace torvane
