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
    TORVANE_FIELDS(archive, m_NoiseProfile, m_AmplitudeGain, m_FrequencyGain, mNoiseOffsets);
  }

  bool IsValid() const { return Enabled() && m_NoiseProfile; }

  void MutateTransform(Transform& transform, float deltaTime) {
    if (deltaTime < 0 || !IsValid()) return;
    if (!_initialized) Initialize();
    _noiseTime += m_FrequencyGain * deltaTime;
    transform.SetPosition(_restPosition + m_NoiseProfile->PositionAt(_noiseTime, mNoiseOffsets) * m_AmplitudeGain);
    transform.SetRotation(_restRotation *
                          Quaternion::Euler(m_NoiseProfile->RotationAt(_noiseTime, mNoiseOffsets) * m_AmplitudeGain));
  }

  void Initialize() {
    _initialized = true;
    _restPosition = GetTransform()->Position();
    _restRotation = GetTransform()->Rotation();
    _noiseTime = 0;
    if (mNoiseOffsets == Vector3{}) ReSeed();
  }

  void ReSeed() {
    constexpr float kReach = 1000;
    for (int axis = 0; axis < 3; ++axis) mNoiseOffsets[axis] = Random::RangeFloat(-kReach, kReach);
  }

 private:
  void Update() override { MutateTransform(*GetTransform(), Time::DeltaTime()); }

  Shared<NoiseSettings> m_NoiseProfile;
  float m_AmplitudeGain = 1;
  float m_FrequencyGain = 1;
  /// Shakers with the same ones move alike.
  Vector3 mNoiseOffsets;
  bool _initialized = false;
  float _noiseTime = 0;
  Vector3 _restPosition;
  Quaternion _restRotation;
};
TORVANE_TYPE(GameObjectNoizeShaker);

}  // namespace torvane
