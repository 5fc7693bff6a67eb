#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

/// How the game camera follows and shakes.
struct CameraSettings {
  struct Shake {
    float shakeTime = 1;
    /// The noise's frequency gain.
    float shakeValue = 20;
    float amplitudeGain = 1.5f;
  };

  Shake DoorOpenShake;
};

/// Holds the one record that every reader shares.
class CameraSettingsConfig : public Asset {
 public:
  CameraSettings Settings;
};

}  // namespace torvane
