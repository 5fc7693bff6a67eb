#pragma once

#include "game/modes/rotational_mode_data.h"

namespace torvane {

/// The run data of the guild's boss lair.
class BossLairModeData : public RotationalModeData {
 public:
  /// The waves cleared in this run.
  int WavesCount = 0;
};

}  // namespace torvane
