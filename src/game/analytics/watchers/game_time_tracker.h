#pragma once

#include "engine/inject/inject.h"
#include "engine/inject/lifecycle.h"
#include "game/prelude.h"

namespace torvane {

class IInstallsAttributor;

/// Measures the first hour of play, across launches.
class IGameTimeTracker {
 public:
  virtual ~IGameTimeTracker() = default;

  virtual void StartTrack() = 0;
  virtual void OnApplicationPause(bool isPaused) = 0;
  /// Starts over, counting the time since this launch.
  virtual void Reset() = 0;
};

/// Keeps the total in the preferences, and reports each new minute to install attribution.
class GameTimeTracker : public Object, public IGameTimeTracker, public ITickable, public IDisposable {
 public:
  static constexpr int SecondsPerMinute = 60;
  static constexpr int MaxTrackingMinutes = 60;

  void StartTrack() override;
  void OnApplicationPause(bool isPaused) override;
  void Reset() override;
  void Tick() override;
  void Dispose() override { EndSession(); }

 private:
  void StartSession();
  void EndSession();
  void ReportMinutes();

  Inject<IInstallsAttributor> _installsAttributor;
  float _prevTime = 0;
  bool _isSessionActive = false;
  bool _isInitialized = false;
};

}  // namespace torvane
