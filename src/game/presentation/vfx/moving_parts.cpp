#include "engine/assets/content_check.h"
#include "engine/async/time.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/serial/yaml.h"
#include "game/presentation/vfx/switch_components.h"

namespace torvane {

/// Keeps a ring of switchable effects circling its object.
class SpawnRotatingObjects : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, ObjectCount, Radius, RotateSpeed);
    TORVANE_OPTIONAL_FIELDS(archive, RotatingObject);
  }

  Ref<BaseSwitchVisibilityComponent> RotatingObject;
  int ObjectCount = 2;
  float Radius = 2;
  /// Degrees a second.
  float RotateSpeed = 60;

 private:
  void Start() override {
    _lastWorldRot = GetTransform()->Rotation();
    if (!RotatingObject || ObjectCount < 1) return Destroy(this);
    const Vector3 centre = GetTransform()->Position();
    _rotatingChild = SceneObject::Create()->GetTransform();
    _rotatingChild->SetPosition(centre);
    const int wholeDegrees = 360 / ObjectCount;
    for (int i = 0; i < ObjectCount; ++i) {
      const float angle = i * wholeDegrees * Deg2Rad;
      _spawnedFX.push_back(Instantiate(RotatingObject, centre + Vector3{std::cos(angle), 0, std::sin(angle)} * Radius,
                                       Quaternion::Identity, _rotatingChild));
    }
  }

  void Update() override {
    GetTransform()->SetRotation(_lastWorldRot);
    if (!_rotatingChild) return;
    _rotatingChild->Rotate(Vector3::Up, RotateSpeed * Time::DeltaTime(), Space::World);
    _rotatingChild->SetPosition(GetTransform()->Position());
  }

  void OnDisable() override {
    for (const auto& member : _spawnedFX) {
      if (member) member->Disable();
    }
  }

  // The ring hangs off no parent, so that it turns in the world's frame: it goes with its owner by hand.
  void OnDestroy() override {
    if (_rotatingChild) Destroy(_rotatingChild->GetSceneObject());
  }

  Quaternion _lastWorldRot;
  Ref<Transform> _rotatingChild;
  std::vector<Ref<BaseSwitchVisibilityComponent>> _spawnedFX;
};
TORVANE_TYPE(SpawnRotatingObjects);

/// Leaves a trail of short-lived effects behind something that moves.
class WaySpawner : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _spawnDistance);
    TORVANE_OPTIONAL_FIELDS(archive, _craterPrefab, _pivot);
    // A crater lasts as long as its particles: one without them would be laid and never taken away. The crater may be
    // a prefab of its own, so the check looks at it once everything is loaded.
    if (ContentCheck* check = ContentCheck::Current(); check && archive.IsReading() && archive.Node()) {
      check->Later(archive.Node()->Where(), [spawner = Ref<WaySpawner>(this)] {
        if (spawner && spawner->_craterPrefab && !CraterParticles(*spawner->_craterPrefab))
          throw ContentError(
              "craterPrefab: a crater lasts as long as its particles, and it has none on its root or its first child");
      });
    }
  }

 private:
  void Start() override {
    if (!_pivot) _pivot = GetTransform();
    _stepPosition = _pivot->Position();
  }

  void FixedUpdate() override {
    if (Vector3::Distance(_pivot->Position(), _stepPosition) < _spawnDistance) return;
    _stepPosition = _pivot->Position();
    if (!_craterPrefab) return;
    const float lifetime = CraterParticles(*_craterPrefab)->settings.duration;
    Destroy(Instantiate(_craterPrefab, _stepPosition, _pivot->Rotation()), lifetime);
  }

  /// The particles on the crater's root, or else on its first child.
  static Ref<ParticleSystem> CraterParticles(const SceneObject& crater) {
    if (const Ref<ParticleSystem> own = crater.GetComponent<ParticleSystem>()) return own;
    const Ref<Transform> root = crater.GetTransform();
    return root->ChildCount() > 0 ? root->GetChild(0)->GetSceneObject()->GetComponent<ParticleSystem>() : nullptr;
  }

  Ref<SceneObject> _craterPrefab;
  float _spawnDistance = 1;
  Ref<Transform> _pivot;
  Vector3 _stepPosition;
};
TORVANE_TYPE(WaySpawner);

/// Keeps an effect from turning with its parent.
class FreezeVFXRotation : public Component {
  void Awake() override { _rotation = GetTransform()->Rotation(); }
  void LateUpdate() override { GetTransform()->SetRotation(_rotation); }

  Quaternion _rotation;
};
TORVANE_TYPE(FreezeVFXRotation);

/// Gives parts of an effect a random pose each time it is shown, and holds that against their animation.
class RandomTransformWithLateUpdate : public Component {
 public:
  struct RandomVector {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, _needRandom, _min, _max); }

    bool NeedRandom() const { return _needRandom; }
    Vector3 Get() const {
      return {Random::RangeFloat(_min.x, _max.x), Random::RangeFloat(_min.y, _max.y),
              Random::RangeFloat(_min.z, _max.z)};
    }

   private:
    bool _needRandom = false;
    Vector3 _min;
    Vector3 _max;
  };

  struct RandomTransformData {
    void Describe(Archive& archive) {
      TORVANE_FIELDS(archive, _randomPosition, _randomRotation, _randomScale);
      TORVANE_OPTIONAL_FIELDS(archive, _target);
    }

    /// Draws a new pose for each part that is random.
    void Draw() {
      if (_randomPosition.NeedRandom()) _lastPosition = _randomPosition.Get();
      if (_randomRotation.NeedRandom()) _lastRotation = Quaternion::Euler(_randomRotation.Get());
      if (_randomScale.NeedRandom()) _lastScale = _randomScale.Get();
    }

    void Apply() const {
      if (!_target) return;
      if (_randomPosition.NeedRandom()) _target->SetLocalPosition(_lastPosition);
      if (_randomRotation.NeedRandom()) _target->SetLocalRotation(_lastRotation);
      if (_randomScale.NeedRandom()) _target->SetLocalScale(_lastScale);
    }

   private:
    RandomVector _randomPosition;
    Vector3 _lastPosition;
    RandomVector _randomRotation;
    Quaternion _lastRotation;
    RandomVector _randomScale;
    Vector3 _lastScale;
    Ref<Transform> _target;
  };

  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _randomTransforms);
  }

 private:
  void OnEnable() override {
    for (RandomTransformData& data : _randomTransforms) data.Draw();
  }

  void LateUpdate() override {
    for (const RandomTransformData& data : _randomTransforms) data.Apply();
  }

  std::vector<RandomTransformData> _randomTransforms;
};
TORVANE_TYPE(RandomTransformWithLateUpdate);

}  // namespace torvane
