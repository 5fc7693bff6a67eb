#pragma once

#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/base/counted.h"
#include "engine/base/errors.h"
#include "engine/base/ref.h"

namespace engine {

/// Stands where an owner is asked for, when the callback captures nothing that can die before it (tests, statics).
struct NoOwner {};
inline constexpr NoOwner kNoOwner;

namespace detail {

/// Names the object whose life bounds a callback: `this`, a handle, or `kNoOwner`.
class Owner {
 public:
  Owner(NoOwner) : _unowned(true) {}
  template <class T>
  Owner(T* object) : _count(ControlOf(object)) {}
  template <class T>
    requires requires(const T& handle) { handle.GetControl(); }
  Owner(const T& handle) : _count(handle.GetControl()) {}

  bool IsAlive() const { return _count.IsAlive() || _unowned; }
  bool operator==(const Owner& other) const { return _count.Get() == other._count.Get(); }

 private:
  Count<false> _count;
  bool _unowned = false;
};

/// The bytes of a pointer to a method, by which a subscription is found again. All zero for a lambda.
using MethodKey = std::array<uintptr_t, 2>;

template <class Method>
MethodKey KeyOf(Method method) {
  static_assert(std::is_member_function_pointer_v<Method>, "only a method can be found again; see UnsubscribeAll");
  static_assert(sizeof method == sizeof(MethodKey));
  MethodKey key;
  std::memcpy(key.data(), &method, sizeof method);
  return key;
}

// A raise reads a closure's table, its owner and its target together, and a crowded room raises one for every move of a
// thing that collides: so each closure starts a cache line, and a method's fits in one.
struct alignas(64) Closure : Counted {
  Closure(Owner owner, MethodKey method) : owner(std::move(owner)), method(method) {}

  bool IsSameAs(const Closure& other) const {
    return this == &other || (method != MethodKey{} && method == other.method && owner == other.owner);
  }

  Owner owner;
  MethodKey method;
};

template <class T>
using Pass = std::conditional_t<std::is_reference_v<T>, T, const T&>;

template <class R, class... Args>
struct TypedClosure : Closure {
  using Closure::Closure;
  virtual R Call(Pass<Args>... args) = 0;
};

template <class F, class R, class... Args>
struct FunctionClosure final : TypedClosure<R, Args...> {
  FunctionClosure(Owner owner, F function)
      : TypedClosure<R, Args...>(std::move(owner), {}), function(std::move(function)) {}

  R Call([[maybe_unused]] Pass<Args>... args) override {
    if constexpr (std::is_invocable_v<F&, Pass<Args>...>) {
      return static_cast<R>(function(args...));
    } else {
      static_assert(std::is_invocable_v<F&>, "the callback must take these arguments, or none");
      return static_cast<R>(function());
    }
  }

  F function;
};

/// The method is kept only as its key, which holds its bytes.
template <class T, class Method, class R, class... Args>
struct MethodClosure final : TypedClosure<R, Args...> {
  MethodClosure(Owner owner, T* target, Method function)
      : TypedClosure<R, Args...>(std::move(owner), KeyOf(function)), target(target) {}

  R Call([[maybe_unused]] Pass<Args>... args) override {
    Method function;
    std::memcpy(&function, this->method.data(), sizeof function);
    if constexpr (std::is_invocable_v<Method, T*, Pass<Args>...>) {
      return static_cast<R>((target->*function)(args...));
    } else {
      static_assert(std::is_invocable_v<Method, T*>, "the method must take these arguments, or none");
      return static_cast<R>((target->*function)());
    }
  }

  T* target;
};

template <class R, class... Args, class O, class F>
Closure* MakeClosure(const O& owner, F function) {
  if constexpr (std::is_member_function_pointer_v<F>) {
    auto* target = &*owner;
    return new MethodClosure<std::remove_pointer_t<decltype(target)>, F, R, Args...>(owner, target, function);
  } else {
    return new FunctionClosure<F, R, Args...>(owner, std::move(function));
  }
}

/// The body of `Action`.
template <class R, class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  /// `{this, &X::OnY}` or `{this, [this] { ... }}`. The callback may leave out all of the arguments.
  template <class O, class F>
    requires std::is_constructible_v<Owner, const O&>
  Callback(const O& owner, F function) : _closure(MakeClosure<R, Args...>(owner, std::move(function))) {}

  /// A lambda that captures nothing needs no owner.
  template <class F>
    requires(std::is_empty_v<F> && (std::is_invocable_v<F&, Pass<Args>...> || std::is_invocable_v<F&>))
  Callback(F function) : Callback(kNoOwner, function) {}

  /// False when empty, or when the owner is destroyed.
  explicit operator bool() const { return _closure && _closure->owner.IsAlive(); }

  /// When the action tests false, does nothing and answers `R{}`.
  R operator()(Args... args) const {
    if (!*this) {
      if constexpr (std::is_void_v<R> || std::is_default_constructible_v<R>) {
        return R();
      } else {
        throw NullError("Called an empty action");
      }
    }
    const CountedPtr<Closure> running = _closure;  // the call may overwrite this action
    return static_cast<TypedClosure<R, Args...>&>(*running).Call(args...);
  }

  /// Copies of one action are equal, and so are actions of the same owner and method.
  bool operator==(const Callback& other) const {
    return _closure && other._closure ? _closure->IsSameAs(*other._closure) : !_closure && !other._closure;
  }
  bool operator==(std::nullptr_t) const { return !*this; }

  const CountedPtr<Closure>& GetClosure() const { return _closure; }

 private:
  CountedPtr<Closure> _closure;
};

}  // namespace detail

/// A stored callback that ends with its owner: `Action<>`, `Action<int, bool>`, or with a result `Action<bool(int)>`.
template <class... Args>
class Action : public detail::Callback<void, Args...> {
 public:
  using detail::Callback<void, Args...>::Callback;
};

template <class R, class... Args>
class Action<R(Args...)> : public detail::Callback<R, Args...> {
 public:
  using detail::Callback<R, Args...>::Callback;
};

}  // namespace engine
