/*
 * Adds up real time in the preferences while a session is active, and reports newly reached
 * minutes up to 60. StartTrack must come first: until then pause changes are ignored and Tick
 * finds no active session. Pausing and resuming close and open sessions, and an opening restarts
 * the clock, which leaves out the time in between.
 */
#include "game/analytics/watchers/game_time_tracker.h"

#include "engine/assets/preferences.h"
#include "engine/async/time.h"
#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "game/analytics/attribution/installs_attributor.h"

namespace torvane {
namespace {

constexpr char kLogPrefix[] = "[GameTimeTracker]";

constexpr char kTotalSecondsInGame[] = "TotalSecondsInGame";
constexpr char kTotalMinutesInGame[] = "TotalMinutesInGame";

int MinutesPlayed() { return ToInt(Preferences::GetFloat(kTotalSecondsInGame) / GameTimeTracker::SecondsPerMinute); }

}  // namespace

void GameTimeTracker::StartTrack() {
  _isInitialized = true;
  StartSession();
  ReportMinutes();
}

void GameTimeTracker::OnApplicationPause(bool isPaused) {
  if (_isInitialized) isPaused ? EndSession() : StartSession();
}

void GameTimeTracker::Reset() {
  Preferences::SetInt(kTotalMinutesInGame, 0);
  Preferences::SetFloat(kTotalSecondsInGame, Time::RealtimeSinceStartup());
}

void GameTimeTracker::Tick() {
  const float now = Time::RealtimeSinceStartup();
  // A write waits until ToInt of the clock grows: from 10.2, a tick at 10.3 is skipped and one at
  // 11.2 adds 1.0.
  if (!_isSessionActive || ToInt(now) <= ToInt(_prevTime) || MinutesPlayed() > MaxTrackingMinutes) return;
  Preferences::SetFloat(kTotalSecondsInGame, Preferences::GetFloat(kTotalSecondsInGame) + (now - _prevTime));
  _prevTime = now;
  ReportMinutes();
}

void GameTimeTracker::StartSession() {
  if (std::exchange(_isSessionActive, true)) return;
  LogInfo("{} Start", kLogPrefix);
  _prevTime = Time::RealtimeSinceStartup();
}

void GameTimeTracker::EndSession() {
  if (!std::exchange(_isSessionActive, false)) return;
  LogInfo("{} End", kLogPrefix);
  Preferences::Save();
}

void GameTimeTracker::ReportMinutes() {
  const int minute = MinutesPlayed();
  // The stored minute outlives the launch, so until a Reset no minute is reported twice.
  if (Preferences::GetInt(kTotalMinutesInGame) >= minute || minute > MaxTrackingMinutes) return;
  LogInfo("{} MinutesInGame={}", kLogPrefix, minute);
  Preferences::SetInt(kTotalMinutesInGame, minute);
  Preferences::Save();
  _installsAttributor->LogTimer(minute);
}

}  // namespace torvane
