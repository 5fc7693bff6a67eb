/*
 * Shakes the game camera by writing noise values to its virtual camera and scheduling a call that
 * sets both gains back to zero. The entry points that read the config end in `Shake`, which keeps
 * the one pending call in `_shakeSequence`.
 */
#include "game/presentation/camera/camera_shake_manager.h"

#include "engine/tween/tweens.h"
#include "game/presentation/camera/game_multi_camera.h"

namespace torvane {

void CameraShakeManager::Shake(float shakeTime, float shakeValue, float amplitudeGain, Shared<NoiseSettings> profile) {
  const Ref<VirtualCamera> camera = _gameMultiCamera->GameVirtualCamera();
  camera->frequencyGain = shakeValue;
  camera->amplitudeGain = amplitudeGain;
  camera->noiseProfile = std::move(profile);
  // Otherwise the older call would silence the newer shake: with two 1-second shakes begun at 0
  // and 0.5, the second would stop at 1 instead of 1.5.
  _shakeSequence.Kill();
  _shakeSequence =
      Tweens::DelayedCall(camera, shakeTime, {camera, [camera] { camera->frequencyGain = camera->amplitudeGain = 0; }})
          .SetUnscaled();
}

void CameraShakeManager::ShakeAfterDamage() {
  const CameraSettings::Shake& shake = _cameraSettingsConfig->Settings.playerDamageShake;
  ShakeWithValueFromConfig(shake, shake.shakeTime);
}

// The caller sets the length; the `shakeTime` in the config is not read here.
void CameraShakeManager::ShakeDoorOpen(float time) {
  ShakeWithValueFromConfig(_cameraSettingsConfig->Settings.DoorOpenShake, time);
}

void CameraShakeManager::ShakeWithValueFromConfig(const CameraSettings::Shake& config, float time) {
  Shake(time, config.shakeValue, config.amplitudeGain, config.NoiseSettings);
}

}  // namespace torvane
