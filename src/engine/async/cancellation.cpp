#include "engine/async/cancellation.h"

#include "engine/async/waits.h"

namespace engine {
namespace {

Task<> CancelLater(CancellationTokenSource source, float seconds) {
  co_await DelayRealtime(seconds, source.Token());
  source.Cancel();
}

}  // namespace

Task<> WhenCancelled(const CancellationToken& token) {
  return token._state ? token._state->signal.GetTask() : TaskCompletionSource<>().GetTask();
}

CancellationTokenSource::CancellationTokenSource() {
  _token._state = detail::CountedPtr(new detail::CancellationState);
}

void CancellationTokenSource::Cancel() const {
  const auto state = _token._state;  // whoever wakes may replace this source
  if (std::exchange(state->requested, true)) return;
  state->signal.TrySetResult();
}

void CancellationTokenSource::CancelAfter(float seconds) const { CancelLater(*this, seconds).Forget(); }

}  // namespace engine
