#pragma once

#include <optional>

#include "engine/assets/asset.h"
#include "engine/base/maths.h"
#include "engine/scene/component.h"

namespace engine {

class BoxCollider;

/// How a camera shakes at gains of 1.
class NoiseSettings : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// The shake at a time. `offsets` picks a stretch of the noise for each axis.
  Vector3 PositionAt(float time, Vector3 offsets = {}) const;
  Vector3 RotationAt(float time, Vector3 offsets = {}) const;

  Vector3 position;
  /// Degrees.
  Vector3 rotation;
  /// Swings a second.
  float frequency = 1;
};

/// Where a camera is and how wide it sees.
struct CameraView {
  Vector3 position;
  Quaternion rotation;
  /// Vertical, in degrees.
  float fieldOfView = 40;
};

/// A possible view. It draws nothing: a `CameraBrain` gives the real camera the view of the enabled one with the
/// highest priority, and of those the one enabled last.
class VirtualCamera : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Follows and aims, after the late updates. The frame calls it.
  void Advance(float deltaTime);
  /// With the confinement and the shake, which leave the transform alone.
  CameraView View() const;

  int priority = 10;
  float fieldOfView = 40;

  /// Keeps this in the middle of the view, `cameraDistance` ahead, without turning.
  Ref<Transform> follow;
  float cameraDistance = 10;
  /// Along each of its own axes, the seconds that it takes to catch up.
  Vector3 damping;
  /// Turns to face this.
  Ref<Transform> lookAt;
  /// Added to the position of either target.
  Vector3 trackedObjectOffset;
  /// The view stays inside this box.
  Ref<BoxCollider> confiner;

  Shared<NoiseSettings> noiseProfile;
  float amplitudeGain = 0;
  float frequencyGain = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _hasFollowed = false;
  /// The window's size when it last followed, and how many more frames follow undamped since it changed.
  Vector2Int _followedScreen;
  int _resizeCuts = 0;
  float _noiseTime = 0;
};

/// Drives the `Camera` on its object from the virtual cameras, blending when another takes over.
class CameraBrain : public Component {
 public:
  void Describe(Archive& archive) override;

  const Ref<VirtualCamera>& ActiveCamera() const { return _active; }
  bool IsBlending() const { return _blendElapsed < _blendLength; }
  /// For timelines: shows this camera whatever the priorities. An empty handle gives the choice back.
  void Override(Ref<VirtualCamera> camera, float blendSeconds = 0);

  /// The frame calls it.
  void Advance(float deltaTime);

  float defaultBlendTime = 1;
  /// The height of the ground that the views look down on, if they do: a blend between two that look down at it
  /// then turns about the point that they look at there, rather than carry the camera straight from one to the other.
  std::optional<float> groundHeight;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<VirtualCamera> _active;
  Ref<VirtualCamera> _override;
  float _overrideBlend = 0;
  std::optional<CameraView> _shown;
  CameraView _blendStart;
  float _blendElapsed = 0;
  float _blendLength = 0;
};

}  // namespace engine
