/*
 * Collects unscaled frame times between a delayed start and a delayed stop, and turns them into a
 * median frame rate. Tick drives it: the start wait runs first, then the sampling, which goes on
 * through the stop wait. Both waits share one timer, so Start, Stop and Reset clear it.
 */
#include "game/analytics/watchers/average_fps_counter.h"

#include "engine/async/time.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

void AverageFpsCounter::Start(float startDelay) {
  _startDelay = startDelay;
  _delayTimer = 0;
  _isStarting = true;
}

void AverageFpsCounter::Stop(float stopDelay) {
  _stopDelay = stopDelay;
  _delayTimer = 0;
  // A Stop during the start wait begins the sampling at once, so that a short fight still yields
  // frames.
  if (std::exchange(_isStarting, false)) _isCounting = true;
  _isStopping = true;
}

void AverageFpsCounter::Reset() {
  _delayTimer = 0;
  _deltaTimes.clear();
  _isStarting = _isCounting = _isStopping = false;
}

void AverageFpsCounter::Tick() {
  const float deltaTime = Time::UnscaledDeltaTime();
  if (_isStarting) {
    _isStarting = !HasWaited(_startDelay, deltaTime);
    if (!_isStarting) _isCounting = true;
    return;
  }
  if (_isStopping && HasWaited(_stopDelay, deltaTime)) _isStopping = _isCounting = false;
  if (!_isCounting) return;
  if (_deltaTimes.size() >= MaxQueueCapacity) _deltaTimes.pop_front();
  _deltaTimes.push_back(deltaTime);
}

std::optional<float> AverageFpsCounter::MedianFps() const {
  if (_deltaTimes.empty()) {
    FirebaseAnalyticsWrapper::LogWarning("Error during median fps calculation: no frames were sampled");
    return std::nullopt;
  }
  std::vector<float> sorted(_deltaTimes.begin(), _deltaTimes.end());
  std::ranges::sort(sorted);
  // The two middle indexes coincide for odd counts: 5 samples give 2 and 2, 4 samples give 1 and
  // 2.
  const float median = (sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]) / 2;
  return 1 / median;
}

bool AverageFpsCounter::HasWaited(float delay, float deltaTime) {
  _delayTimer += deltaTime;
  if (_delayTimer < delay) return false;
  _delayTimer = 0;
  return true;
}

}  // namespace torvane
