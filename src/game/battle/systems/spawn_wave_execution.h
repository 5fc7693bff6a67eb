#pragma once

#include "game/prelude.h"

namespace torvane {

/// Decides when a room's waves begin and end. `lastWaveIndex` is the index of the last timed wave.
class ISpawnWaveExecution {
 public:
  virtual ~ISpawnWaveExecution() = default;
  /// Ends when wave 0 may start.
  virtual Task<> WaitForSpawnFirstWave() = 0;
  virtual bool NeedActivateWavePanel() const = 0;
  virtual bool IsEndWaves(int currentWaveIndex, int lastWaveIndex) const = 0;
  /// The wave to play now, given the one that is due.
  virtual int ModifyWave(int currentWaveIndex, int lastWaveIndex) = 0;
};

}  // namespace torvane
