#include "game/server/time/time_manager.h"

#include "game/save/save_game.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

using TimeManagerTest = ServicesTest;

// Timed features trust the device's clock only within a window around the server's: a short one either way, and a long
// one that reaches a day ahead but only twelve hours behind. Before the server has told its time in this launch, the
// last one that it told, which the save keeps, stands in for it.
TEST_F(TimeManagerTest, TheDevicesClockPassesOnlyWithinItsPeriodsWindowAroundTheServers) {
  using enum TimeSynchronizationPeriod;
  const Ref<TimeManager> time = Get<ITimeManager>().As<TimeManager>();
  const auto serverBehindBy = [](double minutes) { return DateTime::UtcNow().AddMinutes(-minutes); };

  ASSERT_FALSE(time->IsServerTimeAvailable());
  Get<SaveGame>()->LastServerTime = serverBehindBy(4);
  EXPECT_TRUE(time->IsTimeSynchronized(Short)) << "the save's last server time";
  Get<SaveGame>()->LastServerTime = serverBehindBy(6);
  EXPECT_FALSE(time->IsTimeSynchronized(Short)) << "the save's last server time";

  const struct {
    TimeSynchronizationPeriod period;
    double deviceAheadMinutes;
    bool isSynchronized;
  } cases[] = {
      {Short, 4, true},      {Short, -4, true},      {Short, 6, false},      {Short, -6, false},
      {Long, 23 * 60, true}, {Long, 25 * 60, false}, {Long, -11 * 60, true}, {Long, -13 * 60, false},
      {Long, 5, true},       {Long, -5, true},
  };
  for (const auto& [period, ahead, isSynchronized] : cases) {
    time->SetServerTime({serverBehindBy(ahead)});
    EXPECT_EQ(time->IsTimeSynchronized(period), isSynchronized)
        << (period == Short ? "short" : "long") << ", the device " << ahead << " minutes ahead";
  }
}

}  // namespace
}  // namespace torvane
