/*
 * Adds an energy point each time the timer passes one synthesis period, and pays for the time away
 * after a load. RecalculateEnergy starts CatchUp, which waits for the server's time and then lets
 * RegenerateSince set the energy and the timer. Ticks do nothing during that wait, while OwedAt
 * tells a save what is still owed.
 */
#include "game/loot/meta/energy_manager.h"

#include <cmath>

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "game/loot/meta/energy_config.h"
#include "game/save/save_game.h"
#include "game/server/nakama_session_manager.h"
#include "game/server/time/i_time_manager.h"

namespace torvane {

namespace {

constexpr float kServerTimePatienceSeconds = 20;

}  // namespace

void EnergyManager::Tick() {
  // Before the first catch-up the flag is empty, not false, so ticks run then too.
  if (IsWaitingForServerTime()) return;
  const float now = Time::RealtimeSinceStartup();
  // At the maximum the timer stays at 0 while _lastTime moves on, so energy spent later starts a
  // full period.
  _timer = IsBelowMaximum() ? _timer + (now - _lastTime) : 0;
  _lastTime = now;
  if (_timer > _energyConfig->SynthesisSeconds) {
    _timer -= _energyConfig->SynthesisSeconds;
    _saveGame->Consumables->AddConsumable(ConsumableNames::Energy, 1);
  }
  OnTick.Raise();
}

void EnergyManager::RecalculateEnergy() {
  // A second call during the wait is dropped, or both would pay for the same time away.
  if (!IsWaitingForServerTime()) CatchUp(_saveGame->LastExitTime(), _saveGame->EnergyTimer).Forget();
}

Task<> EnergyManager::CatchUp(DateTime lastSaveTime, float savedEnergyTimer) {
  _isInitServerTime = false;
  _catchingUpFrom = Owed{lastSaveTime, savedEnergyTimer};
  co_await WaitForServerTime();
  _isInitServerTime = true;
  _catchingUpFrom.reset();
  // The wait lies between lastSaveTime and now, so RegenerateSince pays for it; without this line
  // the next tick would add it again.
  _lastTime = Time::RealtimeSinceStartup();
  RegenerateSince(lastSaveTime, savedEnergyTimer);
}

EnergyManager::Owed EnergyManager::OwedAt(DateTime now) const {
  // A frame held for longer than two periods leaves whole ones in the timer, which the ticks add a point a frame.
  Owed owed = _catchingUpFrom.value_or(Owed{now, _timer});
  const int room = std::max(_energyConfig->MaxEnergy - _saveGame->Consumables->Energy(), 0);
  // With a period of 600, a timer of 1300 and room for 5, this gives 2 points and leaves 100 in
  // the timer.
  owed.Points = std::min(ToInt(owed.Timer / _energyConfig->SynthesisSeconds), room);
  // At the maximum the ticks hold the timer at 0.
  owed.Timer = owed.Points == room ? 0 : owed.Timer - owed.Points * _energyConfig->SynthesisSeconds;
  return owed;
}

Task<> EnergyManager::WaitForServerTime() {
  // Ask for it, rather than count on another feature to: the countdown shows nothing until it comes.
  if (!_timeManager->IsServerTimeAvailable()) _nakamaSessionManager->GetServerTimeAsync().Forget();
  const float waitStart = Time::RealtimeSinceStartup();
  while (!_timeManager->IsServerTimeAvailable() &&
         Time::RealtimeSinceStartup() - waitStart <= kServerTimePatienceSeconds) {
    co_await WaitForEndOfFrame();
  }
}

void EnergyManager::RegenerateSince(DateTime lastSaveTime, float savedEnergyTimer) {
  const DateTime now = _timeManager->GetServerOrClientDateTimeNow();
  const TimeSpan away = now - lastSaveTime;
  // A clock set back behind the last save would make the total negative, and so take energy away.
  const float total = std::max(static_cast<float>(away.TotalSeconds() + savedEnergyTimer), 0.0f);
  const int extraKeys = ToInt(total / _energyConfig->SynthesisSeconds);
  LogInfo(
      "Load Energy: lastSaveTime - {},now time - {}, diffFromNowToLastSave_minutes - {}, extraKeys - {}, "
      "savedEnergyTimer - {}",
      lastSaveTime.ToString(), now.ToString(), away.TotalMinutes(), extraKeys, savedEnergyTimer);

  _timer = std::fmod(total, _energyConfig->SynthesisSeconds);
  // Energy already above the maximum is kept, not cut down to it.
  if (!IsBelowMaximum()) return;
  // The sum is made in 64 bits, so that a huge number of extra keys cannot overflow before the
  // maximum caps it.
  const int64_t regenerated = int64_t{_saveGame->Consumables->Energy()} + extraKeys;
  _saveGame->Consumables->SetEnergy(static_cast<int>(std::min<int64_t>(regenerated, _energyConfig->MaxEnergy)));
}

int EnergyManager::GetProgressPercent() const { return ToInt(_timer / _energyConfig->SynthesisSeconds); }

std::string EnergyManager::GetTimeLeftAsString() const {
  if (!IsBelowMaximum() || IsWaitingForServerTime()) return {};
  return TimeSpan::FromSeconds(_energyConfig->SynthesisSeconds - _timer).ToString(R"(hh\:mm\:ss)");
}

bool EnergyManager::IsBelowMaximum() const { return _saveGame->Consumables->Energy() < _energyConfig->MaxEnergy; }

}  // namespace torvane
