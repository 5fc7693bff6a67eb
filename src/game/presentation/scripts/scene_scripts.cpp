/*
 * Small independent components that scene objects carry, each driven by the engine's Awake, Start
 * or Update calls. What they act on comes from their described fields or from their own object's
 * transform. They share no state, except that the two pose-resetting classes are base and derived
 * and run the same Awake.
 */
#include "engine/animation/signals.h"
#include "engine/async/time.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/prelude.h"

namespace torvane {

/// Copies another object's pose each frame.
class FollowTarget : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _followPosition, _followRotation, _followScale);
    // The target may be left out of the data and set from code instead.
    TORVANE_OPTIONAL_FIELDS(archive, Target);
  }

  Ref<Transform> Target;

 private:
  void Update() override {
    // With no target the component turns itself off rather than testing again each frame. Code
    // that sets a target later must also enable it.
    if (!Target) return SetEnabled(false);
    if (_followPosition) GetTransform()->SetPosition(Target->Position());
    if (_followRotation) GetTransform()->SetRotation(Target->Rotation());
    // The local scale is copied, so under parents of different scales the two objects still differ
    // in size.
    if (_followScale) GetTransform()->SetLocalScale(Target->LocalScale());
  }

  bool _followPosition = false;
  bool _followRotation = false;
  bool _followScale = false;
};
TORVANE_TYPE(FollowTarget);

/// Resets parts of its pose when it is made.
class ResetTransformOnAwake : public Component {
 public:
  struct TransformInfo {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, Position, Rotation, Scale); }

    Vector3 Position;
    Quaternion Rotation;
    Vector3 Scale = Vector3::One;
  };

  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _resetPosition, _resetRotation, _resetScale);
  }

 protected:
  // The base class does not read this from the archive, so it resets to the defaults above, such
  // as a scale of one. The derived class fills it from data.
  TransformInfo _newLocalTransform;

 private:
  void Awake() override {
    if (_resetScale) GetTransform()->SetLocalScale(_newLocalTransform.Scale);
    if (_resetRotation) GetTransform()->SetRotation(_newLocalTransform.Rotation);
    if (_resetPosition) GetTransform()->SetLocalPosition(_newLocalTransform.Position);
  }

  bool _resetPosition = false;
  bool _resetRotation = false;
  bool _resetScale = false;
};
TORVANE_TYPE(ResetTransformOnAwake);

/// The same, to a pose of its own.
class ResetTransformToOnAwake : public ResetTransformOnAwake {
 public:
  // Adding the pose to the described fields is the whole difference. The inherited Awake then
  // applies it, still only for the parts whose flags are set.
  void Describe(Archive& archive) override {
    ResetTransformOnAwake::Describe(archive);
    TORVANE_FIELDS(archive, _newLocalTransform);
  }
};
TORVANE_TYPE(ResetTransformToOnAwake);

/// Shuttles back and forth along its forward axis.
class Balls_Moving_SC : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _minMaxDistance, _distPerSec, _mult);
  }

 private:
  // The path is centred on wherever the object stands at Start, so it must be placed before then.
  void Start() override { _origin = GetTransform()->Position(); }

  void Update() override {
    // Distance has no sign, so one test serves both ends. With the defaults, the first end is
    // about 3.5 / 2.5 = 1.4 seconds away.
    if (Vector3::Distance(GetTransform()->Position(), _origin) > _minMaxDistance) _mult = -_mult;
    GetTransform()->Translate({0, 0, _mult * _distPerSec * Time::DeltaTime()});
  }

  float _minMaxDistance = 3.5f;
  float _distPerSec = 2.5f;
  // The direction of travel, as a sign on the speed. It is a described field, so data can start an
  // object backwards with -1.
  float _mult = 1;
  Vector3 _origin;
};
TORVANE_TYPE(Balls_Moving_SC);

/// Keeps one label saying what another says.
class TextRepeater : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _targetText, _currentText);
  }

 private:
  // The target is the label that is read, and the current one is written over. Both are used
  // without a null test, so both must be set.
  void Update() override { _currentText->SetText(_targetText->GetText()); }

  Ref<Text> _targetText;
  Ref<Text> _currentText;
};
TORVANE_TYPE(TextRepeater);

/// Keeps particles moving while the game is paused.
class UnscaledTimeParticleSystem : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _particleSystem);
  }

 private:
  // The unscaled step goes on growing when game time is stopped, which a scaled step would not.
  void Update() override { _particleSystem->Simulate(Time::UnscaledDeltaTime(), true, false); }

  Ref<ParticleSystem> _particleSystem;
};
TORVANE_TYPE(UnscaledTimeParticleSystem);

/// Hides a mesh that only helps to build a scene.
class HideMeshOnAwake : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_OPTIONAL_FIELDS(archive, _meshRenderer);
  }

 private:
  void Awake() override {
    // Only the renderer is switched off, so the object and its other components stay active.
    if (_meshRenderer) _meshRenderer->SetEnabled(false);
  }

  Ref<Renderer> _meshRenderer;
};
TORVANE_TYPE(HideMeshOnAwake);

/// Lets a clip switch its object off.
class DeactivateObj : public Component {
 public:
  void AnimatorCallback_Deactivate() { GetSceneObject()->SetActive(false); }
};
TORVANE_TYPE(DeactivateObj);
// Registers the method by name, so a rename must be made here as well.
TORVANE_SIGNAL(DeactivateObj, AnimatorCallback_Deactivate);

}  // namespace torvane
