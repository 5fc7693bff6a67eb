/*
 * Holds the names of the pausing screens in a set, stopping time when one is added and restoring
 * TimeScale when the last is removed.
 */
#include "game/ui/screens/manager/time_scale_helper.h"

#include "engine/async/time.h"

namespace torvane {

void TimeScaleHelper::SetGameMode(bool isGame) {
  _pauseSource.clear();
  _inGame = isGame;
  Time::SetTimeScale(TimeScale);
}

void TimeScaleHelper::AddPauseScreen(const std::string& screenName) {
  if (_inGame && _pauseSource.insert(screenName).second) Time::SetTimeScale(0);
}

void TimeScaleHelper::RemovePauseScreen(const std::string& screenName) {
  if (!_inGame) return;
  _pauseSource.erase(screenName);
  // With A and B paused, removing A leaves time at 0; removing B restarts it.
  if (_pauseSource.empty()) Time::SetTimeScale(TimeScale);
}

}  // namespace torvane
