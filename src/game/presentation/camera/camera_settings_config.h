#pragma once

#include "engine/animation/virtual_camera.h"
#include "engine/assets/asset.h"
#include "engine/base/animation_curve.h"
#include "engine/serial/archive.h"
#include "game/core/records/serializable_pair.h"
#include "game/data/run_enums.h"
#include "game/prelude.h"

namespace torvane {

/// How the game camera follows and shakes.
struct CameraSettings {
  struct Shake {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, shakeTime, shakeValue, amplitudeGain, NoiseSettings); }

    float shakeTime = 1;
    /// The noise's frequency gain.
    float shakeValue = 20;
    float amplitudeGain = 1.5f;
    Shared<engine::NoiseSettings> NoiseSettings{};
  };

  void Describe(Archive& archive);

  float range = 10;
  /// Pitch and yaw.
  Vector2 angle{50, 0};
  /// Horizontal, in degrees.
  float fov = 40;
  float maxBordersHeight = 100;
  /// Where the camera stops, along z: from the room's near edge, and from its far one.
  float CameraStartOffset = -6;
  float CameraEndOffset = 6;
  /// How far the camera slides sideways with the hero, and how that grows with his way to the edge.
  float EdgeExtrude = 1;
  AnimationCurve HorizontalMovementCurve;
  Shake playerDamageShake{.shakeTime = 0.2f};
  Shake DoorOpenShake;
};

/// Holds the one record that every reader shares.
class CameraSettingsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  CameraSettings Settings;
};

/// How the camera frames a neutral character.
struct NpcCameraData {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, CameraTransformOffset, FieldOfView, TrackedObjectOffset); }

  /// From the camera to the character.
  Vector3 CameraTransformOffset;
  int FieldOfView = 40;
  Vector3 TrackedObjectOffset;
};

using NpcCameraPair = SerializablePair<NeutralNpcEnum, NpcCameraData>;

/// The close-up of each kind of neutral character.
class NpcCameraConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  const NpcCameraData& GetCameraView(NeutralNpcEnum key) const;

 private:
  std::vector<NpcCameraPair> _npcList;
  NpcCameraData _default;
};

/// A set of values for the camera's debug menu to try.
class CameraPreset : public Asset {
 public:
  void Describe(Archive& archive) override;

  float Range = 0;
  Vector2 Angle;
  float FOV = 0;
  Vector3 Border1;
  Vector3 Border2;
};

/// The presets that the debug menu offers.
class CameraPresetsContainer : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::vector<Shared<CameraPreset>> CameraPresets;
};

}  // namespace torvane
