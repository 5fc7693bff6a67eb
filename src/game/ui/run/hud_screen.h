#pragma once

#include "game/ui/screens/screen_base.h"

namespace torvane {

/// What lies over a room while the hero fights.
class HUDScreen : public ScreenBase {
 public:
  /// `exp` is how full the level's bar is, from 0 to 1.
  void RefreshAll(int newLevel, float exp);
};

}  // namespace torvane
