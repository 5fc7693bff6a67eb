#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace torvane {

class BaseSwitchVisibilityComponent;
class ISoundManager;

/// The root of a pooled visual effect.
class VFXView : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Lets it fade out.
  void DisableVFX();
  void PlaySound(const Ref<ISoundManager>& soundManager) const;
  /// Plays its particles, or clears them away.
  void SetActiveVFXImmediately(bool active);
  /// Switches one sub-effect, or all of them.
  void SetActiveVFX(bool active, std::optional<int> vfxIndex = {});
  /// How long it needs to fade before the pool may take it back.
  float DelayDestroyTime() const { return _delayDestroyTime; }
  bool ImmediateDespawnWithCharacterDeath() const { return _immediateDespawnWithCharacterDeath; }

  int ActiveSubParticleSystemIndex = 0;

 protected:
  void Awake() override;

 private:
  std::vector<Ref<ParticleSystem>> _subParticleSystems;
  /// If set, it decides how the effect is switched off.
  Ref<BaseSwitchVisibilityComponent> _switchComponent;
  std::string _soundName;
  float _delayDestroyTime = 1;
  bool _immediateDespawnWithCharacterDeath = false;
  std::vector<Ref<ParticleSystem>> _pss;
};

/// An effect that tells which entities touch it, by their ids.
class CollidedVFXView : public VFXView, public ITriggerListener, public ICollisionListener {
 public:
  /// Call it before giving the view back, so that its next user inherits no listener.
  void ClearSubscribe();

  void OnCollisionEnter(Ref<Collider> other) override { Report(CollisionEnter, other); }
  void OnCollisionExit(Ref<Collider> other) override { Report(CollisionExit, other); }
  void OnTriggerEnter(Ref<Collider> other) override { Report(TriggerEnter, other); }
  void OnTriggerExit(Ref<Collider> other) override { Report(TriggerExit, other); }

  Event<int> CollisionEnter;
  Event<int> TriggerEnter;
  Event<int> CollisionExit;
  Event<int> TriggerExit;

 private:
  static void Report(Event<int>& contact, const Ref<Collider>& other);
};

/// A touching effect whose particles last as long as its user says.
class CollidedVFXViewWithSetLifeTime : public CollidedVFXView {
 public:
  void Describe(Archive& archive) override;

  void SetLifeTime(float lifeTime);

 private:
  std::vector<Ref<ParticleSystem>> _particleSystemsForSetLifetime;
};

}  // namespace torvane
