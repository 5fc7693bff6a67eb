#pragma once

#include "engine/base/date_time.h"
#include "game/modes/rotational_mode_data.h"

namespace torvane {

/// The run data of the guild's boss lair.
class BossLairModeData : public RotationalModeData {
 public:
  /// The waves cleared in this run.
  int WavesCount = 0;
  int KillsCount = 0;
  float ChallengeSeconds = 0;
  float LeftSeconds = 0;
  /// When the lair's tournament ends.
  std::optional<DateTime> EndTime;
  /// The run was given up, or outlasted its tournament.
  bool IsDestroyedSession = false;
  /// The run was resumed from the unfinished-run file.
  bool IsReturned = false;
};

}  // namespace torvane
