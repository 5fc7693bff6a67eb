#pragma once

#include "engine/base/action.h"
#include "engine/base/inline_list.h"

namespace engine {
namespace detail {

/// The closures of one event. Most events have a listener or two, which lie inside the list itself, so that a raise
/// reads no other block for them: the world's colliders hear of every move of their transforms this way.
using ClosureList = InlineList<CountedPtr<Closure>, 2>;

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
  /// Keeps the list's block for the next subscription, unless a raise is walking it: a pooled object's events are
  /// cleared and subscribed again each time it is taken.
  void Clear() {
    if (_listeners && _listeners->holders == 1) {
      _listeners->closures.erase_if([](const auto&) { return true; });
    } else {
      _listeners = {};
    }
  }
  bool HasListeners() const;

 protected:
  /// One cache line, which a raise reads whole.
  struct alignas(64) Listeners : Counted {
    ClosureList closures;
  };

  void Add(CountedPtr<Closure> closure);
  void RemoveLast(const Closure& like);
  static void LogListenerFailure();

  CountedPtr<Listeners> _listeners;

 private:
  ClosureList& Edit();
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
