#pragma once

#include <utility>

namespace engine {

/// Runs a function on leaving the block, also by exception or by cancellation of the task:
/// `ScopeGuard idle([this] { _busy = false; });`. The function must not throw.
template <class F>
class [[nodiscard]] ScopeGuard {
 public:
  explicit ScopeGuard(F onExit) : _onExit(std::move(onExit)) {}
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;
  ~ScopeGuard() {
    if (_armed) _onExit();
  }

  void Dismiss() { _armed = false; }

 private:
  F _onExit;
  bool _armed = true;
};

}  // namespace engine
