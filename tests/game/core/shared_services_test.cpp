/*
 * Covers the services that the rest of the game shares: joined task runs, the event hub, timers,
 * the dispatcher, cached random numbers, object pools, scene lookups and crash breadcrumbs. Each
 * test builds or binds what it needs, then moves time on with Await, Step or Tick and looks at
 * what was called. The helper types stand in for a crash reporter and for a scene context with a
 * binding of its own.
 */
#include "engine/scene/scene.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/di_resolve.h"
#include "game/core/game_events.h"
#include "game/core/logging/crashlytics.h"
#include "game/core/logging/engine_logger_with_date_and_time.h"
#include "game/core/logging/log_facade.h"
#include "game/core/object_caches.h"
#include "game/core/tasks/cached_running_task.h"
#include "game/core/tasks/dispatcher.h"
#include "game/core/tasks/timer_service.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

// Keeps messages in order of arrival, with exceptions reduced to their text.
struct Breadcrumbs : Object, ICrashlytics {
  Task<> InitializeAsync(bool) override { return {}; }
  void SetUserId(const std::string&) override {}
  void SetCustomKey(const AnalyticsParameter<std::string>&) override {}
  void Log(const std::string& message) override { lines.push_back(message); }
  void LogException(const std::exception& exception) override { lines.emplace_back(exception.what()); }

  std::vector<std::string> lines;
};

// Each context binds its own container object, so comparing the resolved objects tells which scene
// answered.
struct BoxContext : SceneContext {
  void InstallBindings(Container& container) override { container.Bind<ObjectContainer<int>>(); }
};

TORVANE_TYPE(BoxContext);

using SharedServicesTest = EngineTest;

Task<int> LoseTheLine() {
  // The delay keeps the run open long enough for a second caller to join before it fails.
  co_await Delay(0.1f);
  throw std::runtime_error("line lost");
}

TEST_F(SharedServicesTest, CallersJoinARunAndCancelAbandonsOnlyItsStarter) {
  std::vector<int> started;
  CachedRunningTaskWithParam<int> runner({kNoOwner, [&](int argument) {
                                            started.push_back(argument);
                                            return Delay(1.0f);
                                          }});
  const Task<> starter = runner.Process(1);
  // Joins the run started with 1, so its own argument 2 is dropped. Cancel ends the wait of the
  // starter, while the run goes on and completes for the joiner; 3 then starts a new run.
  const Task<> joiner = runner.Process(2);
  runner.Cancel();
  EXPECT_TRUE(starter.IsCancelled());
  Await(joiner);
  Await(runner.Process(3));
  EXPECT_EQ(started, (std::vector{1, 3}));
}

// A failed run reaches its starter and those who joined it alike, and counts as over: the next call tries again.
// A wait that is already abandoned still gets a result that was there before it.
TEST_F(SharedServicesTest, AFailedRunReachesEveryCallerAndTheNextCallStartsAnother) {
  int runs = 0;
  CachedRunningTask<int> connect({kNoOwner, [&] {
                                    ++runs;
                                    return LoseTheLine();
                                  }});
  const Task<int> starter = connect.Process();
  const Task<int> joiner = connect.Process();
  EXPECT_THROW(Await(starter), std::runtime_error);
  EXPECT_THROW(Await(joiner), std::runtime_error);
  EXPECT_THROW(Await(connect.Process()), std::runtime_error);
  EXPECT_EQ(runs, 2);

  CancellationTokenSource abandoned;
  abandoned.Cancel();
  EXPECT_EQ(Await(CancellableTask::WithCancellation(FromResult(4), abandoned.Token())), 4);
  // Here the result is not there yet, so the wait is cancelled at once, but the task it waited for
  // keeps running.
  const Task<> pending = Delay(1.0f);
  EXPECT_TRUE(CancellableTask::WithCancellation(pending, abandoned.Token()).IsCancelled());
  EXPECT_TRUE(pending.IsRunning());
}

TEST_F(SharedServicesTest, TheRunHubCallsEachSubscriptionAndClearsOnlyEnemyDamage) {
  const auto events = New<GameEvents>();
  int hits = 0, revivals = 0;
  const auto count = [&](Ref<Entity>, float, DamageType, bool) { ++hits; };
  // Nobody has subscribed yet: the call does nothing and is not kept for later subscribers. The
  // two hits come from the middle call alone, one for each subscription of the same callback.
  events->InvokeEnemyReceivedDamage(nullptr, 1, DamageType{}, false);
  events->EnemyReceivedDamage.Subscribe(events, count);
  events->EnemyReceivedDamage.Subscribe(events, count);
  events->RevivePlayer.Subscribe(events, [&] { ++revivals; });
  events->InvokeEnemyReceivedDamage(nullptr, 1, DamageType{}, false);
  events->ClearAllEventsInEnemyReceivedDamage();
  events->InvokeEnemyReceivedDamage(nullptr, 1, DamageType{}, false);
  events->InvokeRevivePlayer(true);
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(revivals, 1);
}

TEST_F(SharedServicesTest, TimersFollowTheirOwnClock) {
  Container::Root()->Bind<GenericUpdateTimerService<int>>().As<ITimerService<int>>();
  Container::Root()->Start();
  const auto timers = Container::Root()->Resolve<ITimerService<int>>();
  timers->StartTimer(1, 5, false);
  // With the last argument true, the timer goes on at time scale 0 and counts from 0 to about 1.
  // The one started with false stays at 5. Stopping an unknown key gives 0.
  timers->StartTimer(2, 0, true);
  Time::SetTimeScale(0);
  StepSeconds(1);
  EXPECT_EQ(timers->GetTimerValue(1), 5);
  EXPECT_NEAR(timers->StopTimer(2), 1, 1e-4);
  EXPECT_EQ(timers->StopTimer(3), 0);
}

TEST_F(SharedServicesTest, TheDispatcherGoesOnAfterAFailureAndDefersWhatItsCallbacksQueue) {
  const auto dispatcher = New<Dispatcher>();
  int calls = 0;
  ExpectError("dropped");
  dispatcher->Invoke([] { throw std::runtime_error("dropped"); });
  // Queued from another thread, and joined before the tick so that it is certainly in the queue.
  // The inner call is queued while the first tick runs, so it waits for the second.
  std::thread([&, target = dispatcher.Get()] { target->Invoke([&] { dispatcher->Invoke([&] { ++calls; }); }); }).join();
  dispatcher->Tick();
  EXPECT_EQ(calls, 0);
  dispatcher->Tick();
  EXPECT_EQ(calls, 1);
}

TEST_F(SharedServicesTest, TheRandomPoolCyclesAndRoundsItsEnds) {
  const float first = CashedRandomGenerator::RangeFloat(0, 1);
  std::array<int, 3> counts{};
  // Together with the draw above this makes 100,000 draws, after which the first value comes round
  // again. Rounding gives 0 and 2 half as wide a share as 1: a quarter, a half and a quarter.
  for (int i = 1; i < 100'000; ++i) ++At(counts, CashedRandomGenerator::RangeInt(0, 2));
  EXPECT_EQ(CashedRandomGenerator::RangeFloat(0, 1), first);
  EXPECT_NEAR(counts[0], 25'000, 1000);
  EXPECT_NEAR(counts[1], 50'000, 1000);
}

TEST_F(SharedServicesTest, APoolClearsWhatItTakesBackAndKeepsFifty) {
  std::vector<Shared<ListCached<int>>> taken(60);
  // All 60 are taken before one is returned, so they are distinct lists.
  for (auto& list : taken) (list = ListCached<int>::GetInstance())->List.push_back(1);
  for (auto& list : taken) list->PushToCache();
  const std::vector<Ref<ListCached<int>>> seen(taken.begin(), taken.end());
  // Drops the test's own hold, leaving the cache to keep lists alive. It keeps 50 of the 60, so
  // ten of the references in seen turn null.
  taken.clear();
  Step();
  EXPECT_EQ(std::ranges::count(seen, nullptr), 10);
  EXPECT_TRUE(ListCached<int>::GetInstance()->List.empty());
}

TEST_F(SharedServicesTest, LookupsPreferTheGameScene) {
  EXPECT_FALSE(DiResolve::ResolveDependency<ObjectContainer<int>>());
  const auto source = New<SceneObject>();
  source->AddComponent<BoxContext>();
  for (const char* scene : {"RootScene", "GameScene"}) {
    // Additive loading keeps RootScene open beside GameScene, so the second pass has two
    // candidates and must pick GameScene.
    SceneManager::LoadScene(scene, source, LoadSceneMode::Additive);
    EXPECT_TRUE(DiResolve::ResolveDependency<ObjectContainer<int>>() ==
                SceneContext::ContainerOf(scene)->Resolve<ObjectContainer<int>>());
  }
}

TEST_F(SharedServicesTest, BreadcrumbsBeginWithRegistrationAndIgnoreTheEngineLogsSettings) {
  const auto crashLog = New<Breadcrumbs>();
  // No receiver is set yet, so this message is lost rather than held back.
  FirebaseAnalyticsWrapper::Log("early");
  FirebaseAnalyticsWrapper::SetCrashlytics(crashLog.Get());
  EngineLoggerWithDateAndTime::Install();
  // Braces in a message must pass through as text and not be taken for a placeholder.
  FirebaseAnalyticsWrapper::Log("{0}");
  SetLogEnabled(false);
  FirebaseAnalyticsWrapper::LogWarning("late");
  EXPECT_EQ(crashLog->lines,
            (std::vector<std::string>{"Log type: Log, message: {0}", "Log type: Warning, message: late"}));
  EXPECT_EQ(CountLogged("[3.7 09:05:03] {0}"), 1);
}

}  // namespace
}  // namespace torvane
