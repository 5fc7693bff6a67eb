/*
 * Keeps a stopwatch for each key and moves the running ones forward by the frame's time, scaled or
 * unscaled as each was started. Starting, stopping and reading find the stopwatch by its key and
 * add it if it is missing.
 */
#pragma once

#include "engine/async/time.h"
#include "engine/base/ordered_map.h"
#include "engine/inject/lifecycle.h"
#include "game/prelude.h"

namespace torvane {

/// A stopwatch, in seconds, that its owner advances.
class Timer {
 public:
  // Overwrites the value, so starting a running timer restarts it.
  void Start(float initialValue) {
    _isStarted = true;
    _value = initialValue;
  }
  void Tick(float deltaTime) {
    if (_isStarted) _value += deltaTime;
  }
  // The value survives the stop: GetValue still reads it, and a second Stop returns the same
  // number.
  float Stop() {
    _isStarted = false;
    return _value;
  }
  float GetValue() const { return _value; }

  // Timer itself doesn't read this; whoever ticks it chooses the delta by it.
  bool UsesUnscaledDeltaTime = false;

 private:
  float _value = 0;
  bool _isStarted = false;
};

/// Stopwatches by key. One that was never started reads 0.
template <class T>
class ITimerService : public virtual ITickable {
 public:
  virtual void StartTimer(T id, float initialValue = 0, bool useUnscaledDeltaTime = false) = 0;
  virtual float StopTimer(T id) = 0;
  virtual float GetTimerValue(T id) = 0;
};

/// Advances its running timers once a frame.
template <class T>
class GenericUpdateTimerService : public Object, public virtual ITimerService<T> {
 public:
  void StartTimer(T id, float initialValue = 0, bool useUnscaledDeltaTime = false) override {
    // A key that is started again reuses its entry, with a new value and a new choice of clock.
    Timer& timer = _timers[id];
    timer.UsesUnscaledDeltaTime = useUnscaledDeltaTime;
    timer.Start(initialValue);
  }
  float StopTimer(T id) override { return _timers[id].Stop(); }
  // Reading an unknown key leaves an idle entry behind, as StopTimer does too.
  float GetTimerValue(T id) override { return _timers[id].GetValue(); }

  void Tick() override {
    for (auto&& [id, timer] : _timers) {
      // Stopped timers are visited as well, but ignore the tick. One started at 10 reads 10.75
      // after deltas of 0.5 and 0.25.
      timer.Tick(timer.UsesUnscaledDeltaTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
  }

 private:
  OrderedMap<T, Timer> _timers;
};

}  // namespace torvane
