#pragma once

#include <vector>

#include "engine/base/action.h"

namespace engine {
namespace detail {

/// The untyped list behind an `Event`. It is copied on write while a raise is walking it.
class EventCore {
 public:
  EventCore() = default;
  /// Copying whatever holds an event leaves its listeners behind.
  EventCore(const EventCore&) {}
  EventCore(EventCore&&) noexcept = default;
  EventCore& operator=(const EventCore&) { return *this; }

  /// Ends every subscription of one owner, lambdas included.
  void UnsubscribeAll(const Owner& owner);
  void Clear() { _listeners = {}; }
  bool HasListeners() const;

 protected:
  struct Listeners : Counted {
    std::vector<CountedPtr<Closure>> closures;
  };

  void Add(CountedPtr<Closure> closure);
  void RemoveLast(const Closure& like);
  static void LogListenerFailure();

  CountedPtr<Listeners> _listeners;

 private:
  std::vector<CountedPtr<Closure>>& Edit();
};

}  // namespace detail

/// A list of listeners, each of which ends with its owner. A raise calls, in order, those that were subscribed when it
/// began; an exception from one reaches the raiser. A listener may leave out all of the arguments.
template <class... Args>
class Event : public detail::EventCore {
 public:
  /// `Subscribe(this, &X::OnY)` or `Subscribe(this, lambda)`. Subscribing twice calls twice.
  template <class O, class F>
  void Subscribe(const O& owner, F listener) {
    Add(detail::CountedPtr(detail::MakeClosure<void, Args...>(owner, std::move(listener))));
  }
  void Subscribe(const Action<Args...>& action) { Add(action.GetClosure()); }

  /// Ends the latest such subscription, if there is one.
  template <class Method>
  void Unsubscribe(detail::Owner owner, Method method) {
    RemoveLast(detail::Closure(std::move(owner), detail::KeyOf(method)));
  }
  void Unsubscribe(const Action<Args...>& action) {
    if (action.GetClosure()) RemoveLast(*action.GetClosure());
  }

  void Raise(Args... args) const {
    if (!_listeners) return;
    const auto snapshot = _listeners;
    for (const auto& closure : snapshot->closures) {
      if (closure->owner.IsAlive()) static_cast<detail::TypedClosure<void, Args...>&>(*closure).Call(args...);
    }
  }

  /// As `Raise`, but a listener's failure is logged and the others are still called.
  void RaiseGuarded(Args... args) const {
    if (!_listeners) return;
    const auto snapshot = _listeners;
    for (const auto& closure : snapshot->closures) {
      try {
        if (closure->owner.IsAlive()) static_cast<detail::TypedClosure<void, Args...>&>(*closure).Call(args...);
      } catch (...) {
        LogListenerFailure();
      }
    }
  }
};

}  // namespace engine
