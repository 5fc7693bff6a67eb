#pragma once

#include "engine/inject/inject.h"
#include "engine/inject/lifecycle.h"
#include "game/server/time/i_time_manager.h"
#include "services/game_server/server_time.h"

namespace torvane {

class IAdsSettings;
class INakamaSessionManager;
class SaveGame;

/// Carries the last server time forward on the real-time clock, which the player cannot move, and prefers it to the
/// device's whenever the two are too far apart.
class TimeManager : public Object, public virtual ITimeManager, public virtual ITickable {
 public:
  void OnInjected() override;
  void Tick() override;

  bool IsServerTimeAvailable() const override { return _lastServerTime.has_value(); }
  DateTime GetServerOrClientDateTimeNow() override;
  bool IsTimeSynchronized(TimeSynchronizationPeriod synchronizationPeriod) const override;

  void SetServerTime(services::ServerTime serverTime);
  /// Nothing until a server time has arrived.
  std::optional<DateTime> GetCurrentServerTimeWithStartupOffset() const;

 private:
  struct Reading {
    DateTime serverTime;
    double realtime = 0;
  };

  std::optional<Reading> _lastServerTime;
  double _realtime = 0;
  bool _backwardRollCheatChecked = false;
  bool _forwardRollCheatChecked = false;

  Inject<IAdsSettings> _adsSettings;
  Inject<INakamaSessionManager> _nakamaSessionManager;
  Inject<SaveGame> _saveGame;
  Inject<Container> _container;
};

}  // namespace torvane
