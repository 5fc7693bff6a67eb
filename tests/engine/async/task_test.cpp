/*
 * Checks how coroutine tasks resume, fail and end together with the object whose method started
 * them. One worker template, built on a plain object or on a component, counts normal ends and
 * failures and shows through a flag whether it is still inside a wait. The tests start its
 * coroutines, move frames on by hand, then end an owner, scope or host and read the counters and
 * task states. Frames last 0.02 s, so a 0.1 s delay takes five steps.
 */
#include "engine/async/lingering.h"
#include "engine/async/scope.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/scope_guard.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace engine {
namespace {

template <class Base>
struct Worker : Base {
  Task<> Work(Task<> wait) {
    // A call runs at once up to its first wait, so the flag is set before the caller gets the task
    // back.
    busy = true;
    // The guard also runs when a cancelled coroutine is unwound, where neither counter moves.
    const ScopeGuard idle([this] { busy = false; });
    try {
      co_await wait;
      ++finished;
    } catch (const std::runtime_error&) {
      ++failed;
    }
  }

  Task<> WorkInSteps() { co_await Work(Delay(1.0f)); }

  Task<> Poll() {
    const std::vector<int> local(8);
    // The predicate reads a vector held in this coroutine's own frame, so it must not be polled
    // once that frame is gone. It never turns true: only the delay or a cancellation ends the
    // wait.
    co_await WhenAny(WaitUntil([&] { return local[0] != 0; }), Delay(9.0f));
  }

  Task<> Grant() {
    // Comes before the first frame wait, because the test ends the scope right after the call.
    co_await Outlive();
    co_await NextFrame();
    co_await Work(NextFrame());
  }

  Task<> StopItself() {
    co_await NextFrame();
    // Base is a template parameter, so the name is found only through this->. Stopping does not
    // cut the running step short: the first increment still happens, the one after the next wait
    // does not.
    this->StopAllCoroutines();
    ++finished;
    co_await NextFrame();
    ++finished;
  }

  bool busy = false;
  int finished = 0;
  int failed = 0;
};

using Service = Worker<Object>;
using View = Worker<Component>;

Task<int> ValueLater(int value, float seconds) {
  co_await Delay(seconds);
  if (value < 0) throw std::runtime_error("negative");
  co_return value;
}

Task<> Follow(Task<> task) { co_await task; }

using TaskTest = EngineTest;

TEST_F(TaskTest, AllAwaitersResumeInsideTheCompletingCall) {
  const auto service = New<Service>();
  const TaskCompletionSource<int> source;
  const Task<> first = service->Work(source.GetTask());
  const Task<> second = service->Work(source.GetTask());
  EXPECT_TRUE(service->busy);
  EXPECT_TRUE(source.TrySetResult(7));
  EXPECT_EQ(service->finished, 2);
  EXPECT_TRUE(first.IsSucceeded() && second.IsSucceeded());
  EXPECT_FALSE(source.TrySetResult(8));
  EXPECT_EQ(source.GetTask().Result(), 7);
}

TEST_F(TaskTest, OnlyAFailureThatNobodyAwaitsIsLogged) {
  const auto service = New<Service>();
  Await(service->Work(ValueLater(-1, 0.1f)));
  Step();
  EXPECT_EQ(service->failed, 1);
  EXPECT_EQ(CountLogged("negative"), 0);

  ExpectError("negative");
  ValueLater(-1, 0.1f).Forget();
  StepSeconds(0.1f);
  EXPECT_EQ(CountLogged("negative"), 1);
}

TEST_F(TaskTest, ATaskKeepsItsObjectAliveUntilItEnds) {
  const Ref<Service> service = New<Service>();
  const Task<> task = service->Work(Delay(0.1f));
  Step(4);
  EXPECT_TRUE(service && task.IsRunning());
  Step();
  EXPECT_TRUE(task.IsSucceeded());
  // The handle in task is still held here, so a finished task no longer keeps its object.
  EXPECT_FALSE(service);
}

TEST_F(TaskTest, DestroyingTheOwnerMidWaitUnwindsItsTasks) {
  // A Shared handle keeps the counters readable after the scene object is destroyed.
  const Shared<View> view = SceneObject::Create()->AddComponent<View>();
  const TaskCompletionSource<> source;
  const Task<> survivor = Follow(view->Work(source.GetTask()));
  const Task<> polling = view->Poll();
  Step();

  Destroy(view->GetSceneObject());
  source.TrySetResult();
  Step(2);

  EXPECT_EQ(view->finished + view->failed, 0);
  EXPECT_FALSE(view->busy);
  EXPECT_TRUE(survivor.IsCancelled());
  EXPECT_TRUE(polling.IsCancelled());
}

TEST_F(TaskTest, AScopeEndsItsTasksUnlessTheyOutliveIt) {
  const auto scope = New<Scope>();
  const auto service = New<Service>();
  scope->Adopt(service);
  const Task<> ordinary = service->WorkInSteps();
  const Task<> grant = service->Grant();
  scope->End();
  EXPECT_TRUE(ordinary.IsCancelled());
  Await(grant);
  EXPECT_EQ(service->finished, 1);
}

struct Lingerer : Worker<Object>, ILingering {
  bool IsLingering() const override { return lingering; }
  bool lingering = true;
};

// The frame asks after a coroutine's owner again only when a lifetime that it has read changes: a scope given after
// the owner was found to last, and a lingering that ends without any lifetime changing, must still end the task.
TEST_F(TaskTest, ATaskEndsWithAScopeGivenLateAndWhenItsOwnerStopsLingering) {
  const auto service = New<Service>();
  // The test steps eight frames, 0.16 s, so a 9 s delay can end only by cancellation.
  const Task<> scoped = service->Work(Delay(9.0f));
  const auto lingerer = New<Lingerer>();
  const Task<> lingering = lingerer->Work(Delay(9.0f));
  lingerer->MarkDestroyed();
  Step(3);
  const auto scope = New<Scope>();
  scope->Adopt(service);
  Step(3);
  EXPECT_TRUE(scoped.IsRunning());
  EXPECT_TRUE(lingering.IsRunning());

  New<Scope>()->End();
  Destroy(SceneObject::Create());
  Step();
  scope->MarkDestroyed();
  // A plain field write changes no lifetime, so the next frame has to notice it by itself.
  lingerer->lingering = false;
  Step();
  EXPECT_TRUE(scoped.IsCancelled());
  EXPECT_TRUE(lingering.IsCancelled());
}

TEST_F(TaskTest, AHostedRoutineStopsWithItsSubroutines) {
  const Ref<View> view = SceneObject::Create()->AddComponent<View>();
  const Task<> routine = view->StartCoroutine(view->WorkInSteps());
  view->SetEnabled(false);
  EXPECT_TRUE(routine.IsRunning());
  view->GetSceneObject()->SetActive(false);
  EXPECT_TRUE(routine.IsCancelled());
  EXPECT_FALSE(view->busy);

  view->GetSceneObject()->SetActive(true);
  view->StartCoroutine(view->StopItself());
  // Two seconds leave ample time for a second increment if the stop had not held.
  StepSeconds(2);
  EXPECT_EQ(view->finished, 1);
}

TEST_F(TaskTest, DelaysFollowTheirOwnClockAndTheirToken) {
  Time::SetTimeScale(0);
  const CancellationTokenSource source;
  // Counts on although the time scale is 0; otherwise the last Await would never return.
  source.CancelAfter(0.5f);
  const Task<> scaled = Delay(0.1f, source.Token());
  const Task<> fixed = WaitForFixedUpdate();
  Await(DelayRealtime(0.2f));
  // 0.2 s of real time at 0.02 s a frame.
  EXPECT_EQ(Time::FrameCount(), 10);
  EXPECT_TRUE(scaled.IsRunning() && fixed.IsRunning());
  EXPECT_TRUE(Await(SuppressCancellation(scaled)));
}

TEST_F(TaskTest, WhenAllKeepsTheOrderAndFailsWithAnyWhenAnyTellsWhichEndedFirst) {
  // Results follow argument order, though the tasks end in the order 3, 2, 1.
  EXPECT_EQ(Await(WhenAll(std::vector{ValueLater(1, 0.2f), ValueLater(2, 0.1f), FromResult(3)})),
            (std::vector{1, 2, 3}));
  EXPECT_EQ(Await(WhenAny(Delay(0.2f), Delay(0.1f))), 1);
  EXPECT_THROW(Await(WhenAll(Delay(0.2f), ValueLater(-1, 0.1f))), std::runtime_error);
  EXPECT_TRUE(WhenAll(std::vector<Task<>>()).IsSucceeded());
}

}  // namespace
}  // namespace engine
