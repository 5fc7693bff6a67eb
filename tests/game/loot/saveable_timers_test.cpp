/*
 * Plays frames by hand and checks when the countdowns kept in the save tick, end and disappear.
 * The fixture listens to both events of the controller and records them in order, so a test adds
 * timers, plays some seconds and reads the lists.
 */
#include "game/loot/meta/saveable_timers_controller.h"
#include "game/save/save_game.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

/// The save's countdowns, checked by their controller as the frames of the game go by.
class SaveableTimersTest : public ServicesTest {
 protected:
  SaveableTimersTest() : timers(Get<SaveableTimersController>()) {
    timers->OnTick.Subscribe(timers, [this](const std::string& id, TimeSpan left) {
      ticks.push_back({id, static_cast<float>(left.TotalSeconds())});
    });
    timers->OnTimerFinished.Subscribe(timers, [this](const std::string& id) {
      finished.push_back(id);
      // This relies on a tick coming before the report: with no tick recorded yet, back() on the
      // empty list would be undefined.
      leftAtTheEnd.push_back(ticks.back().second);
    });
  }

  /// Quarter-second frames, each ticking the controller once.
  void Play(float seconds) {
    // A quarter is exact in binary, so the sum does not drift: 30 seconds are exactly 120 frames.
    for (float played = 0; played < seconds; played += kFrame) {
      App().RunFrame(kFrame);
      timers->Tick();
    }
  }

  static constexpr float kFrame = 0.25f;

  Ref<SaveableTimersController> timers;
  std::vector<std::pair<std::string, float>> ticks;
  std::vector<std::string> finished;
  /// The time left of the tick just before each report.
  std::vector<float> leftAtTheEnd;
};

TEST_F(SaveableTimersTest, EachTimerTicksOnceASecondAndIsReportedAndRemovedAtTheFirstCheckAfterItsEnd) {
  timers->AddTimer("egg", 60);
  // The second timer with the same id stands beside the first and does not replace it.
  timers->AddTimer("egg", 90);

  Play(30);
  EXPECT_EQ(ticks.size(), 2u * 29) << "a check a second after the first, each of both timers";
  ASSERT_GE(ticks.size(), 2u);
  // So the last tick belongs to the timer added first, with 60-30 = 30 seconds left; the other
  // would show about 60.
  EXPECT_NEAR(ticks.back().second, 30, 1.5) << "the timers are checked from the last to the first";
  EXPECT_TRUE(finished.empty());
  EXPECT_FALSE(timers->IsTimerFinished("egg"));

  Play(32);
  EXPECT_EQ(finished, std::vector<std::string>{"egg"});
  ASSERT_EQ(leftAtTheEnd.size(), 1u);
  EXPECT_LT(leftAtTheEnd[0], 0) << "an ended timer has its last tick just before it is reported";
  EXPECT_FALSE(timers->IsTimerFinished("egg")) << "the other timer of that id goes on";

  Play(30);
  EXPECT_EQ(finished, (std::vector<std::string>{"egg", "egg"}));
  EXPECT_TRUE(timers->IsTimerFinished("egg")) << "an id that is gone reads as ended";
}

TEST_F(SaveableTimersTest, AListenerThatCallsOffAnotherTimerWhenOneEndsLeavesNeitherBehind) {
  timers->AddTimer("nest", 60);
  timers->AddTimer("egg", 3);
  const Ref<SaveGame> save = Get<SaveGame>();
  // The removal happens inside the controller's own pass over the timers. The nest was added
  // before the egg, so it leaves from in front of the timer being reported, and the egg must still
  // be removed afterwards.
  timers->OnTimerFinished.Subscribe(timers, [save](const std::string& id) {
    if (id == "egg") save->SaveableTimersContainer.RemoveTimer("nest");
  });

  Play(10);
  EXPECT_EQ(finished, std::vector<std::string>{"egg"});
  EXPECT_TRUE(save->SaveableTimersContainer.Timers.empty());
}

}  // namespace
}  // namespace torvane
