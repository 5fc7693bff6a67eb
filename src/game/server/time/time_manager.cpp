/*
 * Estimates the server's present time and decides whether the device's clock may be used instead.
 * Each server reading is stored with the real-time clock's value, and the time passed on that
 * clock is added on request. The last server time also goes into the save, where the
 * synchronisation check finds it before a new reading arrives.
 */
#include "game/server/time/time_manager.h"

#include <cmath>

#include "engine/async/time.h"
#include "engine/base/maths.h"
#include "engine/inject/container.h"
#include "game/analytics/analytics.h"
#include "game/analytics/event_constants.h"
#include "game/save/save_game.h"
#include "game/server/nakama_session_manager.h"
#include "game/shop/ads/ads_settings.h"

namespace torvane {
namespace {

/// How far the device's clock may stand from the server's and still count as in time: either way, for a short period;
/// otherwise up to a day ahead and half a day behind.
constexpr TimeSpan kShortPeriodDrift = TimeSpan::FromMinutes(5);
constexpr TimeSpan kLongestAhead = TimeSpan::FromDays(1);
constexpr TimeSpan kLongestBehind = TimeSpan::FromHours(12);

}  // namespace

void TimeManager::OnInjected() {
  // Reads the clock before subscribing, so a server time that arrives before the first regular
  // tick is not paired with zero.
  Tick();
  _nakamaSessionManager->OnServerTimeChanged().Subscribe(this, &TimeManager::SetServerTime);
}

void TimeManager::Tick() { _realtime = Time::RealtimeSinceStartup(); }

void TimeManager::SetServerTime(services::ServerTime serverTime) {
  _lastServerTime = Reading{serverTime.CurrentTimeUtc, _realtime};
  _saveGame->LastServerTime = serverTime.CurrentTimeUtc;
}

std::optional<DateTime> TimeManager::GetCurrentServerTimeWithStartupOffset() const {
  if (!_lastServerTime) return std::nullopt;
  // A reading of 12:00:00 taken at 40 seconds gives 12:01:00 once the clock stands at 100.
  return _lastServerTime->serverTime.AddSeconds(_realtime - _lastServerTime->realtime);
}

DateTime TimeManager::GetServerOrClientDateTimeNow() {
  const DateTime client = DateTime::UtcNow();
  const std::optional<DateTime> server = GetCurrentServerTimeWithStartupOffset();
  if (!server) return client;
  const auto minutesAhead = static_cast<float>((client - *server).TotalMinutes());
  // With 10 minutes allowed, a device 8 minutes off is believed, while one 15 minutes off gets the
  // server's time.
  if (std::abs(minutesAhead) <= _adsSettings->AllowedRollbackTimeMinutes()) return client;

  bool& reported = minutesAhead < 0 ? _backwardRollCheatChecked : _forwardRollCheatChecked;
  // Each direction is reported at most once per manager, however often the time is asked for.
  if (!std::exchange(reported, true)) {
    if (const Shared<IAnalytics> analytics = _container->TryResolve<IAnalytics>()) {
      analytics->LogEvent(EventConstants::SYSTEM_TIME_CHANGED,
                          {{EventConstants::DIFF_MINUTES, RoundToInt(minutesAhead)}});
    }
  }
  return *server;
}

bool TimeManager::IsTimeSynchronized(TimeSynchronizationPeriod synchronizationPeriod) const {
  // The saved time is not carried forward, so the time since it was stored counts as being ahead:
  // 20 hours later the long period still holds and the short one does not.
  const TimeSpan ahead =
      DateTime::UtcNow() - GetCurrentServerTimeWithStartupOffset().value_or(_saveGame->LastServerTime);
  if (synchronizationPeriod == TimeSynchronizationPeriod::Short) return ahead.Duration() <= kShortPeriodDrift;
  return ahead >= -kLongestBehind && ahead <= kLongestAhead;
}

}  // namespace torvane
