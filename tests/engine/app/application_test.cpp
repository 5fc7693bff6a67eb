#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/app/background_loading.h"
#include "engine/app/frame.h"
#include "engine/app/main_thread.h"
#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace engine {
namespace {

Task<> RecordFixedSteps(std::shared_ptr<std::vector<float>> deltas) {
  while (true) {
    co_await WaitForFixedUpdate();
    deltas->push_back(Time::DeltaTime());
  }
}

using ApplicationTest = EngineTest;

/// The window's loop, watched: it quits once `framesLeft` frames have run, and counts those that were drawn.
struct LoopWatch {
  int framesLeft = 0;
  int drawn = 0;
};
LoopWatch loopWatch;

void CountDownTheLoop() {
  if (loopWatch.framesLeft > 0 && --loopWatch.framesLeft == 0) Application::RequestQuit();
}
void CountDrawnFrames() { ++loopWatch.drawn; }
TORVANE_FRAME_STEP(FramePhase::Update, 0, CountDownTheLoop);
TORVANE_FRAME_STEP(FramePhase::Draw, 0, CountDrawnFrames);

TEST_F(ApplicationTest, FixedStepsKeepUpWithScaledTimeButNotWithAHitch) {
  const auto deltas = std::make_shared<std::vector<float>>();
  RecordFixedSteps(deltas).Forget();
  Time::SetTimeScale(2);
  App().RunFrame(0.05);
  EXPECT_EQ(*deltas, std::vector(5, 0.02f));
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  App().RunFrame(60);
  EXPECT_LT(deltas->size(), 40u);
}

// A frame on the virtual clock waits for all outside work, then ends it in the order it began: the slow work, begun
// first, is the first to end however long it took on this machine, and the clock moved only by the frame.
TEST_F(ApplicationTest, TheVirtualClockStandsStillForOutsideWorkAndEndsItInTheOrderItBegan) {
  const DateTime start = DateTime::UtcNow();
  const Task<DateTime> slow = RunInBackground([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return DateTime::UtcNow();
  });
  const Task<> failing = RunInBackground([] { throw std::runtime_error("offline"); });
  const Task<int> first = WhenAny(failing, slow);
  Step();
  EXPECT_TRUE(slow.Result() == start);
  EXPECT_THROW(failing.Result(), std::runtime_error);
  EXPECT_EQ(first.Result(), 1);
  EXPECT_EQ((DateTime::UtcNow() - start).TotalMilliseconds(), 20);
}

// Work begun in one frame reaches what lies outside (a server that keeps the last of two writes) in the order in which
// it began, one at a time, however the threads are scheduled: the first is the slowest, and nothing overlaps.
TEST_F(ApplicationTest, OnTheVirtualClockOutsideWorkRunsOneAtATimeInTheOrderItBegan) {
  struct Visits {
    std::mutex mutex;
    std::vector<int> order;
    int inside = 0;
    int mostAtOnce = 0;
  };
  const auto visits = std::make_shared<Visits>();
  std::vector<Task<>> works;
  for (const int number : {0, 1, 2, 3}) {
    works.push_back(RunInBackground([visits, number] {
      {
        const std::lock_guard lock(visits->mutex);
        visits->mostAtOnce = std::max(visits->mostAtOnce, ++visits->inside);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5 * (3 - number)));
      const std::lock_guard lock(visits->mutex);
      visits->order.push_back(number);
      --visits->inside;
    }));
  }
  Step();
  for (const Task<>& work : works) EXPECT_TRUE(work.IsCompleted());
  EXPECT_EQ(visits->order, (std::vector{0, 1, 2, 3}));
  EXPECT_EQ(visits->mostAtOnce, 1);
}

// Stored dates keep whole seconds, so a play that began between two would not repeat.
TEST(VirtualClockTest, BeginsOnAWholeSecondOfTheMachinesTimeWhenGivenNoStart) {
  const Application app(ApplicationOptions{.virtualClock = true});
  const DateTime start = DateTime::UtcNow();
  EXPECT_EQ(start.Ticks() % TimeSpan::kTicksPerSecond, 0);
  EXPECT_LT(std::abs((DateTime::SystemUtcNow() - start).TotalSeconds()), 2);
}

TEST_F(ApplicationTest, PostsReachOnlyTheirOwnApplication) {
  int calls = 0;
  const MainThread mainThread;
  std::thread([&] { mainThread.Post([&] { ++calls; }); }).join();
  Step();
  Restart();
  mainThread.Post([&] { ++calls; });
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(ApplicationTest, OneFailureAtQuitDoesNotKeepOthersFromSaving) {
  bool saved = false;
  App().Quitting.Subscribe(kNoOwner, [] { throw std::runtime_error("disk full"); });
  App().Quitting.Subscribe(kNoOwner, [&] { saved = true; });
  ExpectError("disk full");
  Restart();
  EXPECT_TRUE(saved);
}

TEST_F(ApplicationTest, EachSignalThatEndsTheGameFromOutsideAsksItToQuitAsAClosedWindowDoes) {
  // A closed terminal hangs its game up: left to the system, that ended it without the save of a quit.
  constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  Application::QuitOnSignals();
  for (const int signal : kSignals) {
    ASSERT_FALSE(Application::IsQuitRequested());
    std::raise(signal);
    EXPECT_TRUE(Application::IsQuitRequested()) << strsignal(signal);
    Restart();
  }
  for (const int signal : kSignals) std::signal(signal, SIG_DFL);
}

// Each kind of load that the next frame completes has the window's loop begin that frame at once, behind a loading
// screen (High) only, and the hurry is taken once. A template already loaded waits for no frame.
TEST_F(ApplicationTest, ALoadThatWaitsForTheNextFrameHurriesItOnlyAtHighPriority) {
  Content::AddFile("scenes/TestYard.yaml", "children: [{name: well}]");
  const std::pair<const char*, std::function<void(const std::string&)>> loads[] = {
      {"a copy", [](const std::string& key) { static_cast<void>(Assets::InstantiateAsync(key)); }},
      {"a template", [](const std::string& key) { static_cast<void>(Assets::LoadAsync<SceneObject>(key)); }},
      {"a scene", [](const std::string&) { SceneManager::LoadSceneAsync("TestYard", LoadSceneMode::Additive); }},
  };
  EXPECT_EQ(BackgroundLoading::Priority(), ThreadPriority::Normal);
  int prefabs = 0;
  for (const ThreadPriority priority :
       {ThreadPriority::Low, ThreadPriority::BelowNormal, ThreadPriority::Normal, ThreadPriority::High}) {
    BackgroundLoading::SetPriority(priority);
    for (const auto& [kind, load] : loads) {
      const std::string key = fmt::format("prefabs/test/lantern{}", ++prefabs);
      Content::AddFile(key + ".yaml", "name: lantern");
      load(key);
      EXPECT_EQ(BackgroundLoading::TakeHurry(), priority == ThreadPriority::High)
          << kind << " at priority " << static_cast<int>(priority);
      EXPECT_FALSE(BackgroundLoading::TakeHurry()) << kind << ": the hurry was not taken";
      Step();
    }
  }
  static_cast<void>(Assets::LoadAsync<SceneObject>("prefabs/test/lantern2"));
  EXPECT_FALSE(BackgroundLoading::TakeHurry()) << "a template already loaded waited for the next frame";
}

// A minimised or hidden window is seen by nobody: its frames go on, for the game's clocks and its pause, undrawn.
TEST_F(ApplicationTest, TheWindowsLoopDrawsOnlyWhileTheWindowIsShown) {
  for (const bool shown : {false, true}) {
    App().targetFrameRate = 0;
    App().SetShown(shown);
    loopWatch = {.framesLeft = 5};
    const double before = Time::Precise().unscaledNow;
    App().Run();
    EXPECT_EQ(loopWatch.drawn, shown ? 5 : 0) << (shown ? "shown" : "hidden");
    EXPECT_GT(Time::Precise().unscaledNow, before) << "the frames ran";
    Restart();
  }
}

}  // namespace
}  // namespace engine
