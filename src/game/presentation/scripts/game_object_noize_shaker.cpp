/*
 * Shakes an object with noise sampled from a shared profile. Each update advances a private noise
 * clock, samples the profile at that time and the object's offsets, and sets the pose to the rest
 * pose changed by the scaled sample. Because it starts from the rest pose each time, the shake
 * does not add up over frames.
 */
#include "engine/animation/virtual_camera.h"
#include "engine/async/time.h"
#include "engine/base/random.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace torvane {

/// Shakes its object about the pose that it had on its first frame.
class GameObjectNoizeShaker : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _noiseProfile, _amplitudeGain, _frequencyGain, _noiseOffsets);
  }

  bool IsValid() const { return Enabled() && _noiseProfile; }

  void MutateTransform(Transform& transform, float deltaTime) {
    if (deltaTime < 0 || !IsValid()) return;
    // This must come before the first write to the transform, or the rest pose would already hold
    // some shake.
    if (!_initialized) Initialize();
    // The gain scales the clock's speed: at a gain of 2, a step of 0.5 moves the noise on by 1.
    _noiseTime += _frequencyGain * deltaTime;
    transform.SetPosition(_restPosition + _noiseProfile->PositionAt(_noiseTime, _noiseOffsets) * _amplitudeGain);
    transform.SetRotation(_restRotation *
                          Quaternion::Euler(_noiseProfile->RotationAt(_noiseTime, _noiseOffsets) * _amplitudeGain));
  }

  void Initialize() {
    _initialized = true;
    _restPosition = GetTransform()->Position();
    _restRotation = GetTransform()->Rotation();
    _noiseTime = 0;
    // Offsets that are not all zero are kept, so a stored set gives a repeatable shake. All zeros
    // stand for unset and are drawn afresh.
    if (_noiseOffsets == Vector3{}) ReSeed();
  }

  void ReSeed() {
    constexpr float kReach = 1000;
    for (int axis = 0; axis < 3; ++axis) _noiseOffsets[axis] = Random::RangeFloat(-kReach, kReach);
  }

 private:
  void Update() override { MutateTransform(*GetTransform(), Time::DeltaTime()); }

  Shared<NoiseSettings> _noiseProfile;
  float _amplitudeGain = 1;
  float _frequencyGain = 1;
  /// Shakers with the same ones move alike.
  Vector3 _noiseOffsets;
  bool _initialized = false;
  float _noiseTime = 0;
  Vector3 _restPosition;
  Quaternion _restRotation;
};
TORVANE_TYPE(GameObjectNoizeShaker);

}  // namespace torvane
