#pragma once

#include <functional>
#include <memory>

#include "engine/async/task.h"

namespace engine {
namespace detail {

struct Mailbox;
struct OutsideTicket;

/// Runs what has arrived.
void DeliverMail();
/// Blocks until all outside work is finished.
void AwaitOutsideWork();
void RunOnWorker(std::function<void()> work, std::function<void()> onDone);

}  // namespace detail

/// A way for other threads to reach the main one. Make it on the main thread; it may then be copied and used anywhere,
/// and does nothing once its application has ended. What crosses threads must not capture a handle, action or task.
class MainThread {
 public:
  MainThread();

  /// Runs the function at the start of a coming frame.
  void Post(std::function<void()> function) const;

 private:
  std::shared_ptr<detail::Mailbox> _mailbox;
};

/// Something under way on another thread, such as a request. A virtual clock stands still until it is finished, and
/// results are then delivered in the order in which the work began, so that a play-through repeats.
class OutsideWork {
 public:
  /// On the main thread. `onFinished` never leaves it, so it may capture anything; pass results in a `shared_ptr`.
  explicit OutsideWork(std::function<void()> onFinished);

  /// From any thread. Dropping the last copy does the same.
  void Finish() const;

 private:
  std::shared_ptr<detail::OutsideTicket> _ticket;
};

/// Runs a function on a thread of its own, as outside work. It must capture plain values only. On a virtual clock the
/// functions run one at a time, in the order in which they were given, so that what they reach (a server that two of
/// them write to) meets them in the same order in every play; on the real clock they run at once.
template <class F, class T = std::invoke_result_t<F&>>
Task<T> RunInBackground(F work) {
  struct Outcome {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr exception;
  };
  const auto outcome = std::make_shared<Outcome>();
  const TaskCompletionSource<> done;
  detail::RunOnWorker(
      [outcome, work = std::move(work)]() mutable {
        try {
          if constexpr (std::is_void_v<T>) {
            work();
          } else {
            outcome->result.emplace(work());
          }
        } catch (...) {
          outcome->exception = std::current_exception();
        }
      },
      [done] { done.TrySetResult(); });
  co_await done.GetTask();
  if (outcome->exception) std::rethrow_exception(outcome->exception);
  if constexpr (!std::is_void_v<T>) co_return std::move(*outcome->result);
}

}  // namespace engine
