#pragma once

#include <span>
#include <string_view>

#include "engine/async/task_state.h"
#include "engine/base/errors.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskAwaiter {
  bool await_ready() const { return task.IsCompleted(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> frame) {
    frame.promise().state->SuspendOn(*task.GetState());
  }
  T await_resume() const { return task.Result(); }

  Task<T> task;
};

/// The part of a `Task` that does not depend on its result.
class TaskBase {
 public:
  TaskBase() = default;
  explicit TaskBase(CountedPtr<TaskState> state) : _state(std::move(state)) {}

  TaskStatus Status() const { return _state ? _state->Status() : TaskStatus::Succeeded; }
  /// Whether it has ended, in any way.
  bool IsCompleted() const { return Status() != TaskStatus::Pending; }
  bool IsRunning() const { return Status() == TaskStatus::Pending; }
  bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }

  /// The failure, or null. Once asked for, it is not logged.
  std::exception_ptr Exception() const { return _state ? _state->TakeException() : nullptr; }

  /// Destroys the suspended frame, and those of the same object's sub-routines that only it awaits.
  void Cancel() const {
    if (_state) _state->Stop();
  }

  /// Says that nobody is meant to await this task. It runs on either way.
  void Forget() const {}

  const CountedPtr<TaskState>& GetState() const { return _state; }

 protected:
  CountedPtr<TaskState> _state;
};

}  // namespace detail

/// Work that ends later, with a result, an exception or cancellation. Copies share the one outcome, and any number may
/// await it. A default task has already succeeded, with `T{}`: `return {};` is "nothing to wait for".
///
/// As a coroutine it starts at once and keeps `this` alive. It is cancelled when `this` is destroyed or its scope ends.
/// Only tasks can be awaited; another type becomes awaitable with `auto operator co_await() { return
/// task.operator co_await(); }`.
template <class T>
class [[nodiscard]] Task : public detail::TaskBase {
 public:
  using TaskBase::TaskBase;

  /// A task of any result can stand where only its end matters.
  template <class U>
    requires(std::is_void_v<T> && !std::is_void_v<U>)
  Task(const Task<U>& other) : TaskBase(other) {}

  /// Rethrows a failure; throws `Cancelled`, or `std::logic_error` while still running.
  T Result() const {
    if (_state) _state->ThrowIfUnsuccessful();
    if constexpr (!std::is_void_v<T>) {
      if (_state) return *static_cast<detail::ResultState<T>&>(*_state).result;
      if constexpr (std::is_default_constructible_v<T>) {
        return T();
      } else {
        throw NullError("Read the result of an empty task");
      }
    }
  }

  detail::TaskAwaiter<T> operator co_await() const { return {*this}; }
};

/// The other end of a task that is completed by hand. Copies share it. Awaiters resume inside the call that completes
/// it; each such call answers false, and does nothing, once it is complete.
template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : _state(new detail::StateFor<T>) {}

  Task<T> GetTask() const { return Task<T>(_state); }
  bool IsCompleted() const { return !_state->IsPending(); }

  bool TrySetResult() const
    requires std::is_void_v<T>
  {
    return _state->Succeed();
  }
  template <class U = T>
  bool TrySetResult(U&& result) const {
    if (IsCompleted()) return false;
    static_cast<detail::ResultState<T>&>(*_state).result.emplace(std::forward<U>(result));
    return _state->Succeed();
  }

 private:
  detail::CountedPtr<detail::TaskState> _state;
};

/// A task that has already succeeded.
template <class T>
Task<T> FromResult(T result) {
  TaskCompletionSource<T> source;
  source.TrySetResult(std::move(result));
  return source.GetTask();
}

/// `co_await Outlive();` lets the rest of a task, and the tasks of the same object that it starts, finish after that
/// object is destroyed or its scope has ended.
struct [[nodiscard]] Outlive {
  bool await_ready() const { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> frame) const {
    frame.promise().state->Outlive();
    return false;
  }
  void await_resume() const {}
};

namespace detail {

struct PromiseBase {
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept { state->EndCoroutine(); }
    void await_resume() const noexcept {}

    TaskState* state;
  };

  std::suspend_never initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {state}; }
  void unhandled_exception() const { state->RecordException(); }

  TaskState* state = nullptr;  // held by the list of running coroutines
};

template <class T>
struct PromiseResult : PromiseBase {
  void return_value(T result) const { static_cast<ResultState<T>*>(state)->result.emplace(std::move(result)); }
};

template <>
struct PromiseResult<void> : PromiseBase {
  void return_void() const {}
};

template <class T>
struct Promise : PromiseResult<T> {
  Promise() = default;
  template <class Self, class... Rest>
    requires std::is_convertible_v<Self*, const Object*>
  explicit Promise(Self& self, Rest&...) : owner(&self) {}

  Task<T> get_return_object() {
    this->state = new StateFor<T>;
    this->state->BeginCoroutine(std::coroutine_handle<Promise>::from_promise(*this), owner);
    return Task<T>(CountedPtr(this->state));
  }

  const Object* owner = nullptr;
};

template <class T>
inline constexpr bool kDangles = std::is_reference_v<T> || std::is_pointer_v<T>;
template <>
inline constexpr bool kDangles<std::string_view> = true;
template <class T, size_t N>
inline constexpr bool kDangles<std::span<T, N>> = true;
template <class T>
inline constexpr bool kDangles<std::initializer_list<T>> = true;

/// The hidden first parameter of a method is safe if the task can keep it alive. A lambda's is still incomplete here.
template <class T>
concept SafeSelf = std::is_lvalue_reference_v<T> && std::is_convertible_v<std::remove_reference_t<T>*, const Object*>;

template <class... Params>
inline constexpr bool kSafeParameters = true;
template <class First, class... Rest>
inline constexpr bool kSafeParameters<First, Rest...> =
    (SafeSelf<First> || !kDangles<First>) && (!kDangles<Rest> && ...);

}  // namespace detail
}  // namespace engine

template <class T, class... Params>
struct std::coroutine_traits<engine::Task<T>, Params...> {
  static_assert(engine::detail::kSafeParameters<Params...>,
                "a coroutine takes its parameters by value (no reference, pointer, string_view or span), and is a free "
                "or static function or a method of an Object, never a lambda: anything else would dangle");
  using promise_type = engine::detail::Promise<T>;
};
