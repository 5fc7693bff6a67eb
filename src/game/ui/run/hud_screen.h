#pragma once

#include "game/ui/screens/screen_base.h"

namespace torvane {

class WavePanel;

/// What lies over a room while the hero fights.
class HUDScreen : public ScreenBase {
 public:
  /// `exp` is how full the level's bar is, from 0 to 1.
  void RefreshAll(int newLevel, float exp);
  void EnableButtons();
  void DisableButtons();
  Ref<WavePanel> GetWavePanel() const;
};

}  // namespace torvane
