/*
 * Gives effects a common pair of operations, Enable and Disable, and implements them in many ways:
 * by active flags, particle emission, copies of templates, or parts moved in and out of their
 * parents. The base class calls Enable from OnEnable if its flag is set, and other callers may
 * work the same switch directly. Adapters pass the two calls on to several switches or pick one by
 * name. Switches that leave objects outside their own hierarchy, or spawn copies, also have a hook
 * for clearing up when the level changes.
 */
#include "game/presentation/vfx/switch_components.h"

#include "engine/animation/signals.h"
#include "engine/async/waits.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/config/pools/pool_interfaces.h"

namespace torvane {

TORVANE_TYPE(BaseSwitchVisibilityComponent);

void BaseSwitchVisibilityComponent::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _spawnOnInstance);
}

void BaseSwitchVisibilityComponent::OnEnable() {
  // Enable is virtual, so this runs the derived switch's own version. With the flag off, the
  // switch waits until something calls Enable.
  if (_spawnOnInstance) Enable();
}

/// Shows and hides an object.
class SetActiveSwitchComponent : public BaseSwitchVisibilityComponent {
 public:
  void Describe(Archive& archive) override {
    BaseSwitchVisibilityComponent::Describe(archive);
    TORVANE_FIELDS(archive, _switchGameObject);
  }

  void Enable() override { Show(true); }
  void Disable() override { Show(false); }

 private:
  void Show(bool shown) const {
    if (_switchGameObject) _switchGameObject->SetActive(shown);
  }

  Ref<SceneObject> _switchGameObject;
};
TORVANE_TYPE(SetActiveSwitchComponent);

/// Turns the emission of some particle systems on and off.
class ParticleActivationSwitchComponent : public BaseSwitchVisibilityComponent {
 public:
  void Describe(Archive& archive) override {
    BaseSwitchVisibilityComponent::Describe(archive);
    TORVANE_OPTIONAL_FIELDS(archive, _particleSystems);
  }

  void Enable() override { Emit(true); }
  void Disable() override { Emit(false); }

 private:
  void Emit(bool emitting) const {
    for (const Ref<ParticleSystem>& particles : _particleSystems) {
      // Only the emission flag changes here; the system is neither played nor paused.
      if (particles) particles->settings.emissionEnabled = emitting;
    }
  }

  std::vector<Ref<ParticleSystem>> _particleSystems;
};
TORVANE_TYPE(ParticleActivationSwitchComponent);

/// Plays particles for a moment, and holds them until it is switched off.
class ParticleSystemPauseSwitchComponent : public BaseSwitchVisibilityComponent {
 public:
  void Describe(Archive& archive) override {
    BaseSwitchVisibilityComponent::Describe(archive);
    TORVANE_FIELDS(archive, _ps, _delayPause);
  }

  void Enable() override { PlayAndPause().Forget(); }

  // Plays again what Enable left paused.
  void Disable() override {
    if (_ps) _ps->Play();
  }

 private:
  Task<> PlayAndPause() {
    if (_ps) _ps->Play();
    co_await DelayRealtime(_delayPause);
    // The system may have been destroyed during the wait, so the reference is tested again.
    if (_ps) _ps->Pause();
  }

  Ref<ParticleSystem> _ps;
  float _delayPause = 1;
};
TORVANE_TYPE(ParticleSystemPauseSwitchComponent);

/// Shows an object a little late.
class ActivateDelaySwitchComponent : public BaseSwitchVisibilityComponent {
 public:
  void Describe(Archive& archive) override {
    BaseSwitchVisibilityComponent::Describe(archive);
    TORVANE_FIELDS(archive, _target, _delay);
  }

  void Enable() override {
    if (!_target) return;
    // Hiding comes first so that the delay is seen even if the target was already showing.
    _target->SetActive(false);
    // The coroutine runs on this component, so it is started only while the owner is active in the
    // hierarchy. Otherwise the target stays hidden.
    if (GetSceneObject()->ActiveInHierarchy()) StartCoroutine(ShowLater());
  }

 private:
  Task<> ShowLater() {
    co_await Delay(_delay);
    if (_target) _target->SetActive(true);
  }

  Ref<SceneObject> _target;
  float _delay = 0.05f;
};
TORVANE_TYPE(ActivateDelaySwitchComponent);

/// Works several switches as one.
class AdapterMultipleSwitchComponent : public BaseSwitchVisibilityComponent {
 public:
  void Describe(Archive& archive) override {
    BaseSwitchVisibilityComponent::Describe(archive);
    TORVANE_FIELDS(archive, _components);
  }

  void Enable() override { ForEach(&BaseSwitchVisibilityComponent::Enable); }
  void Disable() override { ForEach(&BaseSwitchVisibilityComponent::Disable); }

 private:
  // Calls through the member pointer are still virtual, so each switch runs its own override. They
  // run in listed order, and empty entries are skipped.
  void ForEach(void (BaseSwitchVisibilityComponent::*operation)()) const {
    for (const auto& component : _components) {
      if (component) (*component.*operation)();
    }
  }

  std::vector<Ref<BaseSwitchVisibilityComponent>> _components;
};
TORVANE_TYPE(AdapterMultipleSwitchComponent);

/// Makes a copy of a template, which goes by itself or when it is switched off.
class InstantiateSwitchComponent : public BaseSwitchVisibilityComponent, public IReleasePool {
 public:
  struct InstantiateSettings {
    void Describe(Archive& archive) {
      TORVANE_FIELDS(archive, AutoDestroy, DelayAutoDestroy, DelayDestroy, AttachThenInstantiate,
                     GameObjectToInstantiate);
    }

    // Chooses which delay counts. With the defaults a copy goes 3 after it was made, whatever
    // Disable does; with this off it stays until Disable and goes DelayDestroy after that.
    bool AutoDestroy = true;
    float DelayAutoDestroy = 3;
    float DelayDestroy = 1;
    bool AttachThenInstantiate = true;
    Ref<SceneObject> GameObjectToInstantiate;
  };

  void Describe(Archive& archive) override {
    BaseSwitchVisibilityComponent::Describe(archive);
    TORVANE_FIELDS(archive, _instantiateSettings);
  }

  void Enable() override {
    const InstantiateSettings& settings = _instantiateSettings;
    if (!settings.GameObjectToInstantiate) return;
    const Ref<Transform> here = GetTransform();
    // The copy starts at this object's place and rotation either way. The setting decides whether
    // it hangs under this object or has no parent.
    _child = Instantiate(settings.GameObjectToInstantiate, here->Position(), here->Rotation(),
                         settings.AttachThenInstantiate ? here : nullptr);
    if (settings.AutoDestroy) Destroy(_child, settings.DelayAutoDestroy);
  }

  void Disable() override {
    // A copy with AutoDestroy already has its removal scheduled by Enable, so it is left alone
    // here.
    if (_child && !_instantiateSettings.AutoDestroy) Destroy(_child, _instantiateSettings.DelayDestroy);
  }

  // A level change does not wait for either delay.
  void DespawnAllOnSwitchLevel() override { Destroy(_child); }
  void ReleaseAllPoolsOnExitGame() override {}

 private:
  InstantiateSettings _instantiateSettings;
  Ref<SceneObject> _child;
};
TORVANE_TYPE(InstantiateSwitchComponent);

/// Leaves parts such as trails behind in the world when their owner goes, and collects them afterwards.
class UnParentMultipleGameObjectsSwitchComponent : public BaseSwitchVisibilityComponent, public IReleasePool {
 public:
  struct ParentGameobjectPair {
    void Describe(Archive& archive) {
      TORVANE_FIELDS(archive, DeAttachable);
      TORVANE_OPTIONAL_FIELDS(archive, Parent);
    }

    Ref<SceneObject> DeAttachable;
    Ref<Transform> Parent;
    // The pose from the last SavePose: local to the parent when _isAttachToParent is set, in world
    // space otherwise.
    Vector3 LastLocation;
    Quaternion LastRotation;
    // The part's own active flag as Awake found it, which DespawnAllOnSwitchLevel puts back.
    bool IsActive = true;
  };

  void Describe(Archive& archive) override {
    BaseSwitchVisibilityComponent::Describe(archive);
    TORVANE_FIELDS(archive, _unParentOnDisable, _isAttachToParent);
  }

  void Enable() override {
    ForEachPart([this](ParentGameobjectPair& part, Transform& transform) {
      // The part is off while it is moved, so it is not active halfway between its old place and
      // its new one.
      part.DeAttachable->SetActive(false);
      if (_isAttachToParent) {
        if (part.Parent) transform.SetParent(part.Parent);
        // The saved pose is local, so it must be applied after the part is back under its parent.
        RestorePose(part, transform);
      } else {
        transform.SetParent(nullptr);
        // Without attachment the part stays free in the world and only starts from its Parent's
        // current pose.
        if (part.Parent) transform.SetPositionAndRotation(part.Parent->Position(), part.Parent->Rotation());
      }
      part.DeAttachable->SetActive(true);
    });
  }

  void Disable() override {
    ForEachPart([this](ParentGameobjectPair& part, Transform& transform) {
      // The pose has to be saved before the part is detached, because afterwards its local pose
      // would no longer be relative to Parent.
      SavePose(part, transform);
      if (_isAttachToParent) transform.SetParent(nullptr);
    });
  }

  void DespawnAllOnSwitchLevel() override {
    ForEachPart([](ParentGameobjectPair& part, Transform& transform) {
      // A part with no Parent has nowhere to go back to, so neither its place in the hierarchy nor
      // its active flag is touched.
      if (!part.Parent) return;
      transform.SetParent(part.Parent);
      part.DeAttachable->SetActive(part.IsActive);
    });
  }

  void ReleaseAllPoolsOnExitGame() override {}

 private:
  void Awake() override {
    ForEachPart([this](ParentGameobjectPair& part, Transform& transform) {
      part.IsActive = part.DeAttachable->ActiveSelf();
      SavePose(part, transform);
    });
  }

  void OnDisable() override {
    ForEachPart(RestorePose);
    DespawnAllOnSwitchLevel();
  }

  // Skips entries whose object is empty or gone, so the callbacks may use DeAttachable without a
  // test.
  void ForEachPart(const std::function<void(ParentGameobjectPair&, Transform&)>& act) {
    for (ParentGameobjectPair& part : _unParentOnDisable) {
      if (part.DeAttachable) act(part, *part.DeAttachable->GetTransform());
    }
  }

  void SavePose(ParentGameobjectPair& part, const Transform& transform) const {
    part.LastLocation = _isAttachToParent ? transform.LocalPosition() : transform.Position();
    part.LastRotation = _isAttachToParent ? transform.LocalRotation() : transform.Rotation();
  }

  static void RestorePose(const ParentGameobjectPair& part, Transform& transform) {
    transform.SetLocalRotation(part.LastRotation);
    transform.SetLocalPosition(part.LastLocation);
  }

  std::vector<ParentGameobjectPair> _unParentOnDisable;
  bool _isAttachToParent = true;
};
TORVANE_TYPE(UnParentMultipleGameObjectsSwitchComponent);

/// Lets one effect die out where it was, after its owner has gone.
class UnParentVFXSwitchComponent : public ParticleActivationSwitchComponent, public IReleasePool {
 public:
  void Describe(Archive& archive) override {
    ParticleActivationSwitchComponent::Describe(archive);
    TORVANE_FIELDS(archive, _ignoreParentVisibilityOnDisable);
    TORVANE_OPTIONAL_FIELDS(archive, _unParentOnDisable);
  }

  void Enable() override {
    // _tempParent is made in Awake, so until then there is no place to return the effect to.
    if (!_unParentOnDisable || !_tempParent) return;
    ParticleActivationSwitchComponent::Enable();
    _unParentOnDisable->SetActive(false);
    Transform& effect = *_unParentOnDisable->GetTransform();
    // A zero local pose under _tempParent is the effect's original spot, wherever the parent has
    // moved since.
    effect.SetParent(_tempParent);
    effect.SetLocalPosition({});
    effect.SetLocalRotation({});
    effect.SetLocalScale(Vector3::One);
    _unParentOnDisable->SetActive(true);
  }

  void Disable() override {
    // With the flag off, switching off changes nothing: the effect stays under its parent and
    // keeps emitting.
    if (!_ignoreParentVisibilityOnDisable || !_unParentOnDisable) return;
    // Once detached, the effect no longer follows or hides with its owner, and stopping the
    // emission lets it run out.
    _unParentOnDisable->GetTransform()->SetParent(nullptr);
    ParticleActivationSwitchComponent::Disable();
  }

  void DespawnAllOnSwitchLevel() override {
    // Brings a detached effect back under this object. The next Enable moves it on to _tempParent.
    if (_unParentOnDisable) _unParentOnDisable->GetTransform()->SetParent(GetTransform());
  }

  void ReleaseAllPoolsOnExitGame() override { DespawnAllOnSwitchLevel(); }

 private:
  void Awake() override {
    if (!_unParentOnDisable) return;
    Transform& effect = *_unParentOnDisable->GetTransform();
    // The holder is a child of the effect's first parent and takes the effect's world pose, so it
    // marks that spot and moves with the parent.
    _tempParent = SceneObject::Create("Parent_" + effect.Name(), effect.Parent())->GetTransform();
    _tempParent->SetPositionAndRotation(effect.Position(), effect.Rotation());
    effect.SetParent(_tempParent);
  }

  // A detached effect is not below this object and would outlive it, so it is destroyed by hand.
  void OnDestroy() override { Destroy(_unParentOnDisable); }

  Ref<SceneObject> _unParentOnDisable;
  Ref<Transform> _tempParent;
  bool _ignoreParentVisibilityOnDisable = true;
};
TORVANE_TYPE(UnParentVFXSwitchComponent);

/// Sends waves of comets from one area towards another.
class SpawnCometsScript : public BaseSwitchVisibilityComponent {
 public:
  void Describe(Archive& archive) override {
    BaseSwitchVisibilityComponent::Describe(archive);
    TORVANE_FIELDS(archive, _comet, _startPoint, _endPoint, _delay, _rateOfFire, _radius, _quantity, _waves);
  }

  void Enable() override {
    _vfxList.clear();
    if (_comet && _startPoint && _endPoint) StartCoroutine(SpawnWaves());
  }

  void Disable() override {
    // The exchange empties the member first, so the loop runs over its own list and no destroyed
    // comet stays listed.
    for (const Ref<SceneObject>& flying : std::exchange(_vfxList, {})) Destroy(flying);
  }

 private:
  Task<> SpawnWaves() {
    // The counts are floats compared with whole steps, so 2.5 waves makes three. _rateOfFire is
    // the pause after a comet, and a larger value means slower fire. With _delay 1, _quantity 3
    // and _rateOfFire 0.5, the first wave fires at 1, 1.5 and 2, and the second begins at 3.5.
    for (float wave = 0; wave < _waves; ++wave) {
      co_await Delay(_delay);
      for (float sent = 0; sent < _quantity; ++sent) {
        SpawnComet();
        co_await Delay(_rateOfFire);
      }
    }
  }

  void SpawnComet() {
    // Start and end are drawn separately, so comets differ in direction as well as in origin.
    const Vector3 start = PointNear(*_startPoint);
    const Vector3 end = PointNear(*_endPoint);
    _vfxList.push_back(Instantiate(_comet, start, Quaternion::Identity, GetTransform()));
    _vfxList.back()->GetTransform()->SetLocalRotation(Quaternion::LookRotation(end - start));
  }

  Vector3 PointNear(const SceneObject& centre) const {
    // Each axis is drawn by itself, so the points fill a cube, not a ball: with radius 2 a corner
    // lies about 3.46 from the centre. A radius of 0 gives the centre itself without a random
    // draw.
    const auto spread = [this] { return _radius == 0 ? 0 : Random::RangeFloat(-_radius, _radius); };
    return centre.GetTransform()->Position() + Vector3{spread(), spread(), spread()};
  }

  Ref<SceneObject> _comet;
  Ref<SceneObject> _startPoint;
  Ref<SceneObject> _endPoint;
  float _delay = 0;
  float _rateOfFire = 0;
  float _radius = 0;
  float _quantity = 0;
  float _waves = 0;
  std::vector<Ref<SceneObject>> _vfxList;
};
TORVANE_TYPE(SpawnCometsScript);

/// Lets animation events work switches by name. Of two with one name, the later counts.
class OnAnimationEventSwitchComponent : public Component {
 public:
  struct KeyComponentPair {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, key, Component); }

    std::string key;
    Ref<BaseSwitchVisibilityComponent> Component;
  };

  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _switchComponents);
  }

  void EnableComponent(const std::string& compName) {
    // An unknown name, or an entry with no switch, is passed over silently.
    if (const auto found = Find(compName)) found->Enable();
  }

  void DisableComponent(const std::string& compName) {
    if (const auto found = Find(compName)) found->Disable();
  }

 private:
  Ref<BaseSwitchVisibilityComponent> Find(const std::string& key) const {
    // Searching from the back makes the last entry with the name win: of entries 0 and 2 with the
    // same key, entry 2 is found.
    const auto found =
        std::ranges::find(_switchComponents.rbegin(), _switchComponents.rend(), key, &KeyComponentPair::key);
    return found == _switchComponents.rend() ? nullptr : found->Component;
  }

  std::vector<KeyComponentPair> _switchComponents;
};
TORVANE_TYPE(OnAnimationEventSwitchComponent);
// Registers the two methods that take a switch's name, so that animation events can reach them.
TORVANE_SIGNAL(OnAnimationEventSwitchComponent, EnableComponent);
TORVANE_SIGNAL(OnAnimationEventSwitchComponent, DisableComponent);

}  // namespace torvane
