#include "engine/async/cancellation.h"

#include "engine/async/waits.h"

namespace engine {
namespace {

Task<> CancelLater(CancellationTokenSource source, float seconds) {
  co_await DelayRealtime(seconds, source.Token());
  source.Cancel();
}

}  // namespace

void CancellationToken::Register(const Action<>& onCancelled) const {
  if (IsCancellationRequested()) {
    onCancelled();
  } else if (_state) {
    _state->cancelled.Subscribe(onCancelled);
  }
}

Task<> WhenCancelled(const CancellationToken& token) {
  return token._state ? token._state->signal.GetTask() : TaskCompletionSource<>().GetTask();
}

CancellationTokenSource::CancellationTokenSource() {
  _token._state = detail::CountedPtr(new detail::CancellationState);
}

CancellationTokenSource CancellationTokenSource::Linked(const CancellationToken& first,
                                                        const CancellationToken& second) {
  CancellationTokenSource linked;
  const Action<> cancel(kNoOwner, [linked] { linked.Cancel(); });
  first.Register(cancel);
  second.Register(cancel);
  return linked;
}

void CancellationTokenSource::Cancel() const {
  const auto state = _token._state;  // whoever wakes may replace this source
  if (std::exchange(state->requested, true)) return;
  const Event<> cancelled = std::move(state->cancelled);
  state->signal.TrySetResult();
  cancelled.Raise();
}

void CancellationTokenSource::CancelAfter(float seconds) const { CancelLater(*this, seconds); }

}  // namespace engine
