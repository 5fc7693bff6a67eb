#pragma once

#include "game/modes/rotational_mode_data.h"

namespace torvane {

/// The state of a rotational run that is played against the clock.
class TickableRotationalModeData : public RotationalModeData {
 public:
  using RotationalModeData::RotationalModeData;

  void Describe(Archive& archive) override;

  float LeftSeconds() const { return _leftSeconds; }
  /// Also tells the timer on screen.
  void SetLeftSeconds(float seconds) {
    _leftSeconds = seconds;
    OnChangedLeftSeconds.Raise(seconds);
  }

  Event<float> OnChangedLeftSeconds;

 private:
  float _leftSeconds = 0;
};

}  // namespace torvane
