#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <vector>

#include "engine/base/counted.h"
#include "engine/base/ref.h"

namespace engine {

enum class TaskStatus : uint8_t { Pending, Succeeded, Faulted, Cancelled };

namespace detail {

/// What all copies of a `Task` share: its outcome, who waits for it and, for a coroutine, its frame.
class TaskState : public Counted {
 public:
  TaskState();
  ~TaskState() override;

  TaskStatus Status() const { return _status; }
  bool IsPending() const { return _status == TaskStatus::Pending; }

  /// Each settles a pending state that has no coroutine and wakes its waiters; false if it was settled already.
  bool Succeed();
  bool Fail(std::exception_ptr exception);

  /// Destroys a suspended coroutine. One that is running goes on to its next real wait first.
  bool Cancel();
  /// As `Cancel`, together with the sub-routines of the same object that only this one awaits.
  void Stop();

  /// Throws unless the task succeeded.
  void ThrowIfUnsuccessful();
  /// The failure, or null. Whoever takes it answers for it: it is no longer logged.
  std::exception_ptr TakeException();

  /// Waiters are not held: each removes itself before it goes.
  void AddWaiter(TaskState& waiter) { _waiters.push_back(&waiter); }
  void RemoveWaiter(TaskState& waiter);

  void BeginCoroutine(std::coroutine_handle<> frame, const Object* owner);
  void SuspendOn(TaskState& awaited);
  void RecordException();
  void EndCoroutine();
  void Outlive() { _outlives = true; }

  /// Has a failure logged as it happens if nobody awaits it then, however long the task is held.
  void LogFailureAtOnce() { _logsAtOnce = true; }

  /// Cancels the coroutines whose object is destroyed or whose scope has ended.
  static void CancelOrphans();
  /// Cancels every coroutine; the application is ending.
  static void CancelAll();

 protected:
  /// Something that this state waits for has settled.
  virtual void Wake(TaskState& settled);

 private:
  enum class Ownership : uint8_t { Lasts, Lingers, Orphaned };

  bool IsOrphan() const { return GetOwnership() == Ownership::Orphaned; }
  /// As `IsOrphan`, telling apart an owner that has ended but lingers, which may stop lingering at any time. It marks
  /// the lifetimes that it reads as watched.
  Ownership GetOwnership() const;
  void LogUntakenFailure();
  void Enter();
  void Leave();
  void Settle(TaskStatus status);

  TaskStatus _status = TaskStatus::Pending;
  bool _running = false;
  bool _cancelRequested = false;
  bool _outlives = false;
  bool _logsAtOnce = false;
  bool _exceptionTaken = false;
  /// In the list of coroutines that may not have ended.
  bool _listed = false;
  std::exception_ptr _exception;
  std::vector<TaskState*> _waiters;
  std::coroutine_handle<> _frame;
  Shared<const Object> _owner;
  const std::type_info* _ownerType = nullptr;
  TaskState* _awaited = nullptr;
  TaskState* _interrupted = nullptr;
};

template <class T>
struct ResultState : TaskState {
  std::optional<T> result;
};

template <class T>
using StateFor = std::conditional_t<std::is_void_v<T>, TaskState, ResultState<T>>;

}  // namespace detail
}  // namespace engine
