#pragma once

#include "engine/async/task.h"

namespace engine {
namespace detail {

struct CancellationState : Counted {
  bool requested = false;
  TaskCompletionSource<> signal;
};

}  // namespace detail

/// Tells work that it is no longer wanted. A default token never does.
class CancellationToken {
 public:
  CancellationToken() = default;

  bool IsCancellationRequested() const { return _state && _state->requested; }

 private:
  friend class CancellationTokenSource;
  friend Task<> WhenCancelled(const CancellationToken& token);

  detail::CountedPtr<detail::CancellationState> _state;
};

/// Hands out tokens and cancels them. Copies share the one state; assign `{}` to start afresh.
class CancellationTokenSource {
 public:
  CancellationTokenSource();

  const CancellationToken& Token() const { return _token; }
  bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }
  void Cancel() const;
  /// In real seconds.
  void CancelAfter(float seconds) const;

 private:
  CancellationToken _token;
};

}  // namespace engine
