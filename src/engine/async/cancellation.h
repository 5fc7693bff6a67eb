#pragma once

#include "engine/async/task.h"
#include "engine/base/event.h"

namespace engine {
namespace detail {

struct CancellationState : Counted {
  bool requested = false;
  Event<> cancelled;
  TaskCompletionSource<> signal;
};

}  // namespace detail

/// Tells work that it is no longer wanted. A default token never does.
class CancellationToken {
 public:
  CancellationToken() = default;

  bool IsCancellationRequested() const { return _state && _state->requested; }
  /// Calls the action on cancellation; at once if that is past.
  void Register(const Action<>& onCancelled) const;

 private:
  friend class CancellationTokenSource;
  friend Task<> WhenCancelled(const CancellationToken& token);

  detail::CountedPtr<detail::CancellationState> _state;
};

/// Hands out tokens and cancels them. Copies share the one state; assign `{}` to start afresh.
class CancellationTokenSource {
 public:
  CancellationTokenSource();

  /// A source that is also cancelled with either token.
  static CancellationTokenSource Linked(const CancellationToken& first, const CancellationToken& second = {});

  const CancellationToken& Token() const { return _token; }
  bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }
  void Cancel() const;
  /// In real seconds.
  void CancelAfter(float seconds) const;

 private:
  CancellationToken _token;
};

}  // namespace engine
