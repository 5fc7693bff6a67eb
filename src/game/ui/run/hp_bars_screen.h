#pragma once

#include "game/ui/screens/screen_base.h"

namespace torvane {

/// Draws the health bars over the characters.
class HPBarsScreen : public ScreenBase {
 public:
  void ForceSetValueForPlayer(float value);
  void ClearDeltaForPlayer();
};

}  // namespace torvane
