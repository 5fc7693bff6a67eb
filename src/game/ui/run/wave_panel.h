#pragma once

#include "engine/scene/scene_object.h"
#include "game/prelude.h"

namespace torvane {

/// Shows which wave is being fought, and when the next one comes.
class WavePanel : public Component {
 public:
  void ChangeWaveObjectState(bool isActive);
  void UpdateWavesCountWithMax(int currentWaveIndex, int wavesCount);
  void UpdateWaveTime(int seconds);
};

}  // namespace torvane
