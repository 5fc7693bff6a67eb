#include "engine/async/task_state.h"

#include <algorithm>

#include "engine/async/lingering.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"

namespace engine::detail {
namespace {

/// A coroutine that may not have ended.
struct Listed {
  CountedPtr<TaskState> state;
  /// `WatchedLifetimeChanges` of the tasks when its owner was last found to last, or `kUnread`.
  uint64_t lastedAt = kUnread;

  static constexpr uint64_t kUnread = UINT64_MAX;
};

/// Every coroutine that may not have ended, oldest first. Never destroyed: frames must not unwind while the program
/// exits.
std::vector<Listed>& Coroutines() {
  static auto& coroutines = *new std::vector<Listed>;
  return coroutines;
}

/// How many of `Coroutines()` have ended and wait to leave it.
size_t endedListed = 0;

TaskState* runningCoroutine = nullptr;

}  // namespace

TaskState::TaskState() = default;

TaskState::~TaskState() { LogUntakenFailure(); }

void TaskState::LogUntakenFailure() {
  if (!_exception || _exceptionTaken) return;
  LogException(_ownerType ? "a task of " + ShortTypeName(*_ownerType) : "a task", TakeException());
}

bool TaskState::Succeed() {
  if (!IsPending()) return false;
  Settle(TaskStatus::Succeeded);
  return true;
}

bool TaskState::Fail(std::exception_ptr exception) {
  if (!IsPending()) return false;
  _exception = std::move(exception);
  Settle(TaskStatus::Faulted);
  return true;
}

bool TaskState::Cancel() {
  if (!IsPending()) return false;
  if (_running) {
    _cancelRequested = true;
  } else {
    Settle(TaskStatus::Cancelled);
  }
  return true;
}

void TaskState::Stop() {
  const bool awaitsSubroutine = _awaited && _awaited->_frame && !_awaited->_outlives &&
                                _awaited->_waiters.size() == 1 && _awaited->_owner == _owner;
  const CountedPtr<TaskState> self(this);
  if (awaitsSubroutine) {
    // Innermost first, as a call stack unwinds.
    _awaited->RemoveWaiter(*this);
    std::exchange(_awaited, nullptr)->Stop();
  }
  Cancel();
}

void TaskState::Settle(TaskStatus status) {
  const CountedPtr<TaskState> self(this);
  _status = status;
  if (_awaited) std::exchange(_awaited, nullptr)->RemoveWaiter(*this);
  if (_frame) {
    std::exchange(_frame, nullptr).destroy();
    if (_listed) ++endedListed;
  }
  _owner = nullptr;
  if (_logsAtOnce && _waiters.empty()) LogUntakenFailure();
  // One at a time: waking one waiter may cancel another.
  while (!_waiters.empty()) {
    const CountedPtr<TaskState> waiter(_waiters.front());
    _waiters.erase(_waiters.begin());
    waiter->Wake(*this);
  }
}

void TaskState::ThrowIfUnsuccessful() {
  if (_status == TaskStatus::Faulted) std::rethrow_exception(TakeException());
  if (_status == TaskStatus::Cancelled) throw Cancelled();
  if (IsPending()) throw std::logic_error("Read the result of a task that is still running");
}

std::exception_ptr TaskState::TakeException() {
  if (_exception) _exceptionTaken = true;
  return _exception;
}

void TaskState::RemoveWaiter(TaskState& waiter) { std::erase(_waiters, &waiter); }

void TaskState::BeginCoroutine(std::coroutine_handle<> frame, const Object* owner) {
  _frame = frame;
  _owner = owner;
  if (owner) _ownerType = &typeid(*owner);
  _outlives = runningCoroutine && runningCoroutine->_outlives && runningCoroutine->_owner == _owner;
  Coroutines().push_back({CountedPtr<TaskState>(this)});
  _listed = true;
  Enter();
}

void TaskState::SuspendOn(TaskState& awaited) {
  Leave();
  _awaited = &awaited;
  awaited.AddWaiter(*this);
  if (_cancelRequested) Stop();
}

void TaskState::RecordException() {
  try {
    throw;
  } catch (const Cancelled&) {
    _status = TaskStatus::Cancelled;
  } catch (...) {
    _status = TaskStatus::Faulted;
    _exception = std::current_exception();
  }
}

void TaskState::EndCoroutine() {
  const CountedPtr<TaskState> self(this);
  Leave();
  // Most coroutines never suspend, and are still the last on the list.
  if (!Coroutines().empty() && Coroutines().back().state == self) {
    Coroutines().pop_back();
    _listed = false;
  }
  Settle(IsPending() ? TaskStatus::Succeeded : _status);
}

void TaskState::Wake(TaskState&) {
  _awaited = nullptr;
  if (IsOrphan()) {
    Cancel();
    return;
  }
  Enter();
  _frame.resume();
}

TaskState::Ownership TaskState::GetOwnership() const {
  if (_outlives || _owner.IsEmpty() || !HasEndedWatching(_owner.GetControl(), LifetimeWatch::Tasks))
    return Ownership::Lasts;
  const auto* lingering = dynamic_cast<const ILingering*>(_owner.GetObject());
  return lingering && lingering->IsLingering() ? Ownership::Lingers : Ownership::Orphaned;
}

void TaskState::Enter() {
  _running = true;
  _interrupted = std::exchange(runningCoroutine, this);
}

void TaskState::Leave() {
  _running = false;
  runningCoroutine = _interrupted;
}

// Called several times a frame over hundreds of coroutines (every animator has one), whose states and owners lie far
// apart: one whose owner was found to last is read again only once a watched lifetime has ended or changed its scope,
// and the list is tidied only when a coroutine has ended in it.
void TaskState::CancelOrphans() {
  auto& coroutines = Coroutines();
  const uint64_t changes = WatchedLifetimeChanges(LifetimeWatch::Tasks);
  std::vector<CountedPtr<TaskState>> orphans;
  for (Listed& coroutine : coroutines) {
    if (coroutine.lastedAt == changes || !coroutine.state->IsPending()) continue;
    const Ownership ownership = coroutine.state->GetOwnership();
    if (ownership == Ownership::Orphaned) orphans.push_back(coroutine.state);
    coroutine.lastedAt = ownership == Ownership::Lasts ? changes : Listed::kUnread;
  }
  // Newest first, so that a sub-routine unwinds before its caller.
  for (auto orphan = orphans.rbegin(); orphan != orphans.rend(); ++orphan) {
    if (!(*orphan)->_running) (*orphan)->Cancel();
  }
  if (endedListed == 0) return;

  // Released after the list is tidy, since releasing a failed task logs, and that may start another.
  std::vector<CountedPtr<TaskState>> ended;
  std::erase_if(coroutines, [&](const Listed& coroutine) {
    if (coroutine.state->_frame) return false;
    coroutine.state->_listed = false;
    ended.push_back(coroutine.state);
    return true;
  });
  endedListed = 0;
}

void TaskState::CancelAll() {
  auto& coroutines = Coroutines();
  while (!coroutines.empty()) {
    const auto all = std::exchange(coroutines, {});
    endedListed = 0;
    // Nobody is told: an awaiter that woke now would run in an application that is half gone.
    for (const Listed& coroutine : all) {
      coroutine.state->_listed = false;
      if (coroutine.state->_awaited) std::exchange(coroutine.state->_awaited, nullptr)->RemoveWaiter(*coroutine.state);
    }
    for (auto coroutine = all.rbegin(); coroutine != all.rend(); ++coroutine) coroutine->state->Cancel();
  }
}

}  // namespace engine::detail
