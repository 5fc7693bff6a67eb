#pragma once

#include <deque>

#include "engine/inject/lifecycle.h"
#include "game/prelude.h"

namespace torvane {

/// Samples the frame times of a fight. Starting and stopping are delayed, to leave out loading and take in the last
/// blow.
class AverageFpsCounter : public Object, public ITickable {
 public:
  static constexpr float DefaultDelayTime = 2.0f;
  static constexpr size_t MaxQueueCapacity = 18000;

  void Start(float startDelay = DefaultDelayTime);
  void Stop(float stopDelay = DefaultDelayTime);
  void Reset();
  void Tick() override;
  /// Nothing, and a warning, without samples.
  std::optional<float> MedianFps() const;

 private:
  bool HasWaited(float delay, float deltaTime);

  std::deque<float> _deltaTimes;
  float _delayTimer = 0;
  float _startDelay = 0;
  float _stopDelay = 0;
  bool _isStarting = false;
  bool _isCounting = false;
  bool _isStopping = false;
};

}  // namespace torvane
