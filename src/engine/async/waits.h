#pragma once

#include <functional>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/time_span.h"

/// Things to `co_await`. A wait on the frame loop never ends inside the call that makes it, throws `Cancelled` at its
/// next check once its token is cancelled, and is dropped when nothing holds its task any more.
namespace engine {

/// The places in a frame where waits are checked.
enum class WaitPoint { FixedUpdate, Update, LateUpdate, EndOfFrame };

/// Until that point is next reached, which may be in this frame.
[[nodiscard]] Task<> Yield(WaitPoint point = WaitPoint::Update, CancellationToken token = {});
/// Until after the updates of the next frame.
[[nodiscard]] Task<> NextFrame(CancellationToken token = {});
[[nodiscard]] Task<> DelayFrames(int frames, CancellationToken token = {});
[[nodiscard]] Task<> WaitForEndOfFrame(CancellationToken token = {});
/// Until after the physics of the next fixed step.
[[nodiscard]] Task<> WaitForFixedUpdate(CancellationToken token = {});

/// In game time, which stands still at time scale 0.
[[nodiscard]] Task<> Delay(float seconds, CancellationToken token = {});
[[nodiscard]] Task<> Delay(TimeSpan span, CancellationToken token = {});
/// Whatever the time scale.
[[nodiscard]] Task<> DelayRealtime(float seconds, CancellationToken token = {});
[[nodiscard]] Task<> DelayRealtime(TimeSpan span, CancellationToken token = {});
/// A whole number is too easily milliseconds: write `1.0f` or a `TimeSpan`.
Task<> Delay(std::integral auto, CancellationToken = {}) = delete;
Task<> DelayRealtime(std::integral auto, CancellationToken = {}) = delete;

/// The condition is checked once a frame. It may capture `this` and the locals of the coroutine that awaits it.
[[nodiscard]] Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {},
                               WaitPoint point = WaitPoint::Update);
[[nodiscard]] Task<> WaitWhile(std::function<bool()> condition, CancellationToken token = {},
                               WaitPoint point = WaitPoint::Update);

/// Ends when all have ended; then fails as the first of them that did not succeed.
[[nodiscard]] Task<> WhenAll(std::vector<Task<>> tasks);
template <class... T>
[[nodiscard]] Task<> WhenAll(const Task<T>&... tasks) {
  return WhenAll(std::vector<Task<>>{tasks...});
}
/// As above, with the results in the order of the tasks.
template <class T>
  requires(!std::is_void_v<T>)
[[nodiscard]] Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  co_await WhenAll(std::vector<Task<>>(tasks.begin(), tasks.end()));
  std::vector<T> results;
  for (const Task<T>& task : tasks) results.push_back(task.Result());
  co_return results;
}

/// The index of the first to end, in whatever way. The others run on.
[[nodiscard]] Task<int> WhenAny(std::vector<Task<>> tasks);
template <class... T>
[[nodiscard]] Task<int> WhenAny(const Task<T>&... tasks) {
  return WhenAny(std::vector<Task<>>{tasks...});
}

/// Succeeds when the token is cancelled.
[[nodiscard]] Task<> WhenCancelled(const CancellationToken& token);

/// Stops waiting, with `Cancelled`, when the token is cancelled. The task itself runs on.
template <class T>
[[nodiscard]] Task<T> WithCancellation(Task<T> task, CancellationToken token) {
  if (co_await WhenAny(task, WhenCancelled(token)) != 0) throw Cancelled();
  co_return task.Result();
}

/// Answers whether the task was cancelled, in place of throwing.
[[nodiscard]] Task<bool> SuppressCancellation(Task<> task);

namespace detail {

/// Checks the waits of one point; the application calls it.
void RunWaits(WaitPoint point);

}  // namespace detail
}  // namespace engine
