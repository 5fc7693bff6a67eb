/*
 * Waits on the frame loop are task states kept in one list per point of the frame. `WaitUntil`
 * adds to a list, and the delays and yields only build a condition for it. `RunWaits` goes through
 * one list, and a wait that settles there resumes its awaiter before the next is checked. Joined
 * tasks stand in no list: they register as waiters of the running tasks they follow and look again
 * when one settles.
 */
#include "engine/async/waits.h"

#include <array>

#include "engine/async/time.h"
#include "engine/base/per_app.h"

namespace engine {
namespace {

using detail::CountedPtr;
using detail::TaskState;

/// So that five frames of 0.02 s make a delay of 0.1f, whatever the rounding.
constexpr double kTolerance = 1e-5;

struct Wait : TaskState {
  void Check() {
    // Tested first, so a cancelled token wins over a condition that has come true, and the
    // condition is not run.
    if (token.IsCancellationRequested()) {
      Cancel();
      return;
    }
    // Stays false if the condition throws. `Succeed` is called outside the `try` because it
    // resumes the awaiter, and the catch covers the condition alone.
    bool due = false;
    try {
      due = isDue();
    } catch (...) {
      Fail(std::current_exception());
    }
    if (due) Succeed();
  }

  std::function<bool()> isDue;
  CancellationToken token;
};

using WaitList = std::vector<CountedPtr<Wait>>;
// Relies on `EndOfFrame` being the last point: one added after it would index past the array.
constexpr size_t kWaitPoints = static_cast<size_t>(WaitPoint::EndOfFrame) + 1;
PerApp<std::array<WaitList, kWaitPoints>> waits;

WaitList& WaitsAt(WaitPoint point) { return (*waits)[static_cast<size_t>(point)]; }

Task<> DelayOn(double detail::Clocks::* clock, double seconds, CancellationToken token) {
  const double end = Time::Precise().*clock + seconds - kTolerance;
  const auto isDue = [clock, end, frame = Time::FrameCount()] {
    // `Delay(0.5f)` made at 2 s is due from 2.49999 s. The frame test keeps a delay of zero from
    // ending in the frame that made it.
    return Time::FrameCount() > frame && !(Time::Precise().*clock < end);
  };
  return WaitUntil(isDue, std::move(token));
}

/// A task that follows several others.
template <class Base>
class Joint : public Base {
 public:
  // The followed tasks keep bare pointers to this object and would otherwise wake it after its
  // end.
  ~Joint() override { Release(); }

 protected:
  void Follow(std::vector<Task<>> tasks) {
    _tasks = std::move(tasks);
    for (const Task<>& task : _tasks) {
      if (task.IsRunning()) task.GetState()->AddWaiter(*this);
    }
    // Tasks that have already ended wake nobody, so without this look a joint of ended tasks, or
    // of none, would stay pending.
    Review();
  }

  std::vector<Task<>> Release() {
    for (const Task<>& task : _tasks) {
      if (task.GetState()) task.GetState()->RemoveWaiter(*this);
    }
    return std::exchange(_tasks, {});
  }

  virtual void Review() = 0;

  std::vector<Task<>> _tasks;

 private:
  void Wake(TaskState&) override { Review(); }
};

struct All final : Joint<TaskState> {
  using Joint::Follow;

  void Review() override {
    if (std::ranges::any_of(_tasks, &Task<>::IsRunning)) return;
    const std::vector<Task<>> tasks = Release();
    // First in list order, not in time: a success, a cancelled task and a failed one, in that
    // order, make the joint cancelled.
    const auto spoiled = std::ranges::find_if_not(tasks, &Task<>::IsSucceeded);
    if (spoiled == tasks.end()) {
      Succeed();
    } else if (spoiled->IsFaulted()) {
      Fail(spoiled->Exception());
    } else {
      Cancel();
    }
  }
};

struct Any final : Joint<detail::ResultState<int>> {
  using Joint::Follow;

  void Review() override {
    const auto first = std::ranges::find_if(_tasks, &Task<>::IsCompleted);
    if (first == _tasks.end()) return;
    // Computed before `Release` empties the list, and stored before `Succeed` resumes an awaiter
    // that reads it.
    result = static_cast<int>(first - _tasks.begin());
    Release();
    Succeed();
  }
};

template <class Kind>
CountedPtr<TaskState> Join(std::vector<Task<>> tasks) {
  auto* joint = new Kind;
  // Held before `Follow`, which may settle the joint at once: `Settle` drops a reference of its
  // own, which must not be the last.
  CountedPtr<TaskState> state(joint);
  joint->Follow(std::move(tasks));
  return state;
}

}  // namespace

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token, WaitPoint point) {
  Wait& wait = *WaitsAt(point).emplace_back(new Wait);
  wait.isDue = std::move(condition);
  wait.token = std::move(token);
  return Task<>(CountedPtr<TaskState>(&wait));
}

Task<> WaitWhile(std::function<bool()> condition, CancellationToken token, WaitPoint point) {
  return WaitUntil([condition = std::move(condition)] { return !condition(); }, std::move(token), point);
}

Task<> Yield(WaitPoint point, CancellationToken token) {
  return WaitUntil([] { return true; }, std::move(token), point);
}

Task<> NextFrame(CancellationToken token) { return DelayFrames(1, std::move(token)); }

Task<> DelayFrames(int frames, CancellationToken token) {
  return WaitUntil([end = Time::FrameCount() + frames] { return Time::FrameCount() >= end; }, std::move(token));
}

Task<> WaitForEndOfFrame(CancellationToken token) { return Yield(WaitPoint::EndOfFrame, std::move(token)); }

Task<> WaitForFixedUpdate(CancellationToken token) { return Yield(WaitPoint::FixedUpdate, std::move(token)); }

Task<> Delay(float seconds, CancellationToken token) {
  return DelayOn(&detail::Clocks::now, seconds, std::move(token));
}

Task<> Delay(TimeSpan span, CancellationToken token) {
  return DelayOn(&detail::Clocks::now, span.TotalSeconds(), std::move(token));
}

Task<> DelayRealtime(float seconds, CancellationToken token) {
  return DelayOn(&detail::Clocks::unscaledNow, seconds, std::move(token));
}

Task<> DelayRealtime(TimeSpan span, CancellationToken token) {
  return DelayOn(&detail::Clocks::unscaledNow, span.TotalSeconds(), std::move(token));
}

Task<> WhenAll(std::vector<Task<>> tasks) { return Task<>(Join<All>(std::move(tasks))); }

Task<int> WhenAny(std::vector<Task<>> tasks) {
  if (tasks.empty()) throw RangeError("WhenAny needs at least one task");
  return Task<int>(Join<Any>(std::move(tasks)));
}

Task<bool> SuppressCancellation(Task<> task) {
  co_await WhenAny(task);
  if (task.IsCancelled()) co_return true;
  task.Result();
  co_return false;
}

void detail::RunWaits(WaitPoint point) {
  WaitList& list = WaitsAt(point);
  // Held by this list alone, a wait has lost its awaiter, and its condition may look into a destroyed frame.
  const auto isWanted = [](const CountedPtr<Wait>& wait) { return wait->IsPending() && wait->holders > 1; };
  // A resumed coroutine may add waits to this list. The fixed count leaves them for the next pass,
  // and indices survive the vector's reallocation.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    if (isWanted(list[i])) list[i]->Check();
  }
  std::erase_if(list, std::not_fn(isWanted));
}

}  // namespace engine
