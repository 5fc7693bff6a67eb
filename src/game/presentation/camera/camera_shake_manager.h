#pragma once

#include "engine/inject/inject.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"
#include "game/presentation/camera/camera_settings_config.h"

namespace torvane {

class GameMultiCamera;

/// Shakes the game camera. A new shake replaces the running one, and ends on time even in a pause.
class CameraShakeManager : public Object {
 public:
  void Shake(float shakeTime, float shakeValue, float amplitudeGain, Shared<NoiseSettings> profile);
  void ShakeAfterDamage();
  void ShakeDoorOpen(float time);
  void ShakeWithValueFromConfig(const CameraSettings::Shake& config, float time);

 private:
  Inject<GameMultiCamera> _gameMultiCamera;
  Inject<CameraSettingsConfig> _cameraSettingsConfig;
  Tween _shakeSequence;
};

}  // namespace torvane
