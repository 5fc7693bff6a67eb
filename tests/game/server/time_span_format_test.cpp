#include "game/server/time/time_span_format.h"

#include "support/engine_test.h"

namespace torvane {

namespace {

using TimeSpanFormatTest = EngineTest;

TEST_F(TimeSpanFormatTest, ShowsTheLargestUnits) {
  using namespace TimeSpanFormat;
  EXPECT_EQ(Format(TimeSpan(1, 2, 3, 4), false), "1 d 2 h 3 min");
  EXPECT_EQ(Format(TimeSpan(1, 2, 3, 4), true), "1 d 2 h");
  EXPECT_EQ(Format(TimeSpan(0, -5, -3), true), "3 sec");
  EXPECT_EQ(FormatMini2Sign(TimeSpan(2, 0, 5, 0)), "2d 5m");
  EXPECT_EQ(FormatMini3Sign(TimeSpan(2, 0, 0, 9)), "2d 0h 0m");
  EXPECT_EQ(FormatLong(TimeSpan(0, 30, 0)), "0 hours");
  EXPECT_EQ(FormatTimer(TimeSpan(100, 5, 7)), "100:05:07");
  EXPECT_EQ(AgoFormat(DateTime::UtcNow().AddHours(-3)), "3 h ago");
  EXPECT_EQ(AgoFormat(DateTime::UtcNow().AddHours(3)), "now");
}

}  // namespace

}  // namespace torvane
