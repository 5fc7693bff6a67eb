#pragma once

#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "engine/inject/inject.h"
#include "engine/inject/lifecycle.h"
#include "game/prelude.h"

namespace torvane {

class EnergyConfig;
class INakamaSessionManager;
class ITimeManager;
class SaveGame;

/// Regenerates energy while it is below the maximum, also for the time that the game was closed.
class EnergyManager : public Object, public virtual ITickable {
 public:
  void Tick() override;
  /// Catches up on the time since the last save, once the server has told its time or been waited for in vain.
  void RecalculateEnergy();

  /// The seconds toward the next point.
  float Timer() const { return _timer; }

  /// The moment and the timer from which a save counts the points still owed, and the whole points in the timer that
  /// the next ticks would add, which the save counts in the energy.
  struct Owed {
    DateTime Since;
    float Timer = 0;
    int Points = 0;
  };
  /// Now and the timer, but while a load waits for the server's time: then the load's own, whose time away the game
  /// has not yet counted, and would lose if it closed before. The timer keeps only what is left of it once its whole
  /// points, up to the maximum, are taken out, so that a load does not add them again.
  Owed OwedAt(DateTime now) const;

  /// Despite its name, the number of whole periods in the timer.
  int GetProgressPercent() const;
  /// Empty while energy is full or the catch-up is waiting.
  std::string GetTimeLeftAsString() const;

  Event<> OnTick;

 private:
  Task<> CatchUp(DateTime lastSaveTime, float savedEnergyTimer);
  /// Until the server's time comes, or twenty seconds have passed without it.
  Task<> WaitForServerTime();
  /// Restarts the countdown where it stood then, and adds the energy made in between, up to the maximum.
  void RegenerateSince(DateTime lastSaveTime, float savedEnergyTimer);
  bool IsBelowMaximum() const;
  bool IsWaitingForServerTime() const { return _isInitServerTime == false; }

  float _timer = 0;
  float _lastTime = 0;
  /// Empty until the first catch-up, false while one waits for the server's time, true once it has run.
  std::optional<bool> _isInitServerTime;
  /// The load's moment and timer, while its catch-up waits.
  std::optional<Owed> _catchingUpFrom;

  Inject<EnergyConfig> _energyConfig;
  Inject<SaveGame> _saveGame;
  Inject<ITimeManager> _timeManager;
  Inject<INakamaSessionManager> _nakamaSessionManager;
};

}  // namespace torvane
