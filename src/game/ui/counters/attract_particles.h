#pragma once

#include "engine/base/maths.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace engine {
class Image;
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace torvane {

class ISoundManager;

/// Emits queued particles one by one, and steers them to a target. It runs on unscaled time; distances and speeds are
/// canvas units.
class AttractParticles : public Component {
 public:
  void Describe(Archive& archive) override;

  void ActivateParticles(int particleCount);
  /// Those in flight, and those still to be emitted.
  int GetRemainingParticlesInQueue() const;
  /// Overrides the default target, unless empty.
  void SetTargetTransform(Ref<Transform> target) { _customTarget = std::move(target); }
  /// Particles in flight are not affected.
  void SetEmitterLocation(Vector3 worldPosition) { _emitterLocation = worldPosition; }
  const Ref<Transform>& TargetToAttract() const { return _targetToAttract; }

  /// With the number still queued, this one included.
  Event<int> OnParticleEmit;
  /// With the number that remain after this one.
  Event<int> OnParticleDie;

 private:
  void Update() override;
  void SteerParticles();
  void TryEmit();

  Ref<Transform> _targetToAttract;
  Ref<Transform> _customTarget;
  float _minimumDistanceToDestroy = 25;
  float _minimumTimeToResetLifetime = 0.25f;
  float _maxSpeed = 750;
  float _timeToGetMaxSpeed = 0.5f;
  float _delayBetweenEmit = 0.25f;
  Ref<ParticleSystem> _ps;
  std::optional<Vector3> _emitterLocation;
  int _remainingCountParticlesToEmit = 0;
  float _lastEmittingTime = 0;
};

/// Makes a counter flash, bump and chime as particles arrive: its own, or those of the top layer that it follows.
class AttractParticlesController : public Component {
 public:
  void Describe(Archive& archive) override;

  void Activate(int particlesCount);
  void SetEmitterLocation(Vector3 position);
  /// Empty without particles of its own.
  std::optional<int> GetRemainingParticles() const;
  /// An empty parent ends the following.
  void SetParentParticleController(Ref<AttractParticlesController> parentController);
  void SetTargetForAttract(Ref<Transform> targetToAttract);
  Ref<Transform> AttractTarget() const;

  /// With the number of particles that remain.
  Event<int> OnParticleDie;

 private:
  void Start() override { Subscribe(_attractParticles); }
  void Subscribe(const Ref<AttractParticles>& particles);
  void UnSubscribe(const Ref<AttractParticles>& particles);
  void UpdateViewOnParticleDie(int remainingParticlesCount);
  void PlayDropSound(int remainingCount);
  /// For every particle that arrives.
  void PlayPickupSound(int remainingCount);
  Tween CreateBeatSequence();

  Ref<AttractParticles> _attractParticles;
  Ref<RectTransform> _parentBouncedOnHit;
  Ref<Image> _highlightOnParticleHit;
  Vector2 _offsetOnHit{0, 25};
  Color _colorBGOnParticleHit = Color::White;
  std::string _dropSoundName;
  std::string _pickupSoundName;
  Inject<ISoundManager> _soundManager;
  Ref<AttractParticlesController> _otherParticlesController;
  Tween _beatSequence;
  int _onActivateParticlesCount = 0;
};

}  // namespace torvane
