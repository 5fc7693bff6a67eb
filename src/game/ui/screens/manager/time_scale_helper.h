#pragma once

#include <set>

#include "game/prelude.h"

namespace torvane {

/// Owns the engine's time scale: during a run, time stands still while any pausing screen is open.
class TimeScaleHelper : public Object {
 public:
  /// Forgets the pausing screens, and lets time run.
  void SetGameMode(bool isGame);
  /// Both do nothing outside a run.
  void AddPauseScreen(const std::string& screenName);
  void RemovePauseScreen(const std::string& screenName);

  /// The speed of normal play.
  float TimeScale = 1;

 private:
  bool _inGame = false;
  std::set<std::string> _pauseSource;
};

}  // namespace torvane
