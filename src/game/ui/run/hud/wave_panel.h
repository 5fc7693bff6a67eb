#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Text;
}

namespace torvane {

/// Shows which wave is being fought, and when the next one comes.
class WavePanel : public Component {
 public:
  void Describe(Archive& archive) override;

  void ChangeWaveObjectState(bool isActive);
  /// Both count from 0. The last wave has no timer.
  void UpdateWavesCountWithMax(int currentWave, int maxWaves);
  void UpdateWavesCount(int currentWave);
  void UpdateWaveTime(int seconds);

 private:
  void RefreshText();

  Ref<Text> _text;
  std::string _waveIndex;
  std::string _timer;
  bool _enableTimer = true;
};

}  // namespace torvane
