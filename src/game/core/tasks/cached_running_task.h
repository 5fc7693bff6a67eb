#pragma once

#include "engine/async/waits.h"
#include "game/prelude.h"

namespace torvane {

struct CancellableTask {
  /// Stops waiting, with `Cancelled`, when the token fires. The task itself runs on.
  template <class T>
  static Task<T> WithCancellation(Task<T> task, CancellationToken cancellationToken) {
    return engine::WithCancellation(std::move(task), std::move(cancellationToken));
  }
};

/// Keeps at most one run of an operation in progress: whoever asks meanwhile joins that run, and their arguments are
/// ignored. As a member: `CachedRunningTask<AuthResult> _connect{{this, &Session::Connect}};`.
template <class Result = void, class... Params>
class CachedRunningTask {
 public:
  explicit CachedRunningTask(Action<Task<Result>(Params...)> taskFunc) : _taskFunc(std::move(taskFunc)) {}

  Task<Result> Process(Params... params) {
    if (_task.IsRunning()) return _task;
    _task = _taskFunc(std::move(params)...);
    return CancellableTask::WithCancellation(_task, _cancellationTokenSource.Token());
  }

  /// Ends the wait of the caller who started the run. The run, and those who joined it, go on.
  void Cancel() { std::exchange(_cancellationTokenSource, {}).Cancel(); }

  /// The latest run. Before the first, a completed task without a state.
  const Task<Result>& GetTask() const { return _task; }

 private:
  Task<Result> _task;
  Action<Task<Result>(Params...)> _taskFunc;
  CancellationTokenSource _cancellationTokenSource;
};

template <class... Params>
using CachedRunningTaskWithParam = CachedRunningTask<void, Params...>;

}  // namespace torvane
