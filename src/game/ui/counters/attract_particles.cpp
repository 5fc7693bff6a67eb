/*
 * Feeds queued particles into a particle system one at a time, pulls them to a target and turns
 * their arrival into feedback on a counter. On each update AttractParticles first steers what is
 * in flight and then tries to emit, and it raises an event for an emission and for an arrival.
 * AttractParticlesController subscribes to its own particles in Start and can follow those of
 * another controller too, so several counters can react to one stream. The queue length and the
 * time of the last emission are shared by ActivateParticles and Update, which both go through
 * TryEmit.
 */
#include "game/ui/counters/attract_particles.h"

#include "engine/async/time.h"
#include "engine/particles/particle_system.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {
namespace {

/// What a particle that is about to expire is given, so that none dies on the way.
constexpr float kLifetimeExtension = 0.2f;
constexpr float kBeatSeconds = 0.25f;

}  // namespace

TORVANE_TYPE(AttractParticles);
TORVANE_TYPE(AttractParticlesController);

void AttractParticles::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _targetToAttract, _minimumDistanceToDestroy, _minimumTimeToResetLifetime, _maxSpeed,
                 _timeToGetMaxSpeed, _delayBetweenEmit, _ps);
}

// Adds to the queue, so a second call before the first batch is out extends it. With the default
// delay of 0.25 s and nothing emitted lately, a call with 5 sends one particle at once and the
// other four over a little more than a second.
void AttractParticles::ActivateParticles(int particleCount) {
  _remainingCountParticlesToEmit += particleCount;
  TryEmit();
}

int AttractParticles::GetRemainingParticlesInQueue() const {
  return _ps->ParticleCount() + _remainingCountParticlesToEmit;
}

void AttractParticles::Update() {
  if (_ps->ParticleCount() > 0) SteerParticles();
  TryEmit();
}

void AttractParticles::SteerParticles() {
  // The target is brought into the particle system's local space, because the particle positions
  // it is compared with are taken as local.
  const Vector3 target =
      _ps->GetTransform()->InverseTransformPoint((_customTarget ? _customTarget : _targetToAttract)->Position());
  const float seconds = Time::UnscaledDeltaTime();
  // The share of the gap to full speed that is closed in this frame. At 60 frames a second and the
  // default 0.5 s it is about 0.033; a frame longer than 0.5 s is clamped to 1, so the velocity
  // cannot overshoot.
  const float blend = Clamp01(seconds / _timeToGetMaxSpeed);

  for (Particle& particle : _ps->Particles()) {
    // With the default threshold, a particle with 0.24 s left gets 0.44 s, and this repeats for as
    // long as it is under way.
    if (particle.remainingLifetime < _minimumTimeToResetLifetime) particle.remainingLifetime += kLifetimeExtension;

    const Vector3 way{target.x - particle.position.x, target.y - particle.position.y, 0};
    // One step of slack, so that a fast particle cannot circle the target for ever.
    if (way.Magnitude() < _minimumDistanceToDestroy + particle.velocity.Magnitude() * seconds) {
      particle.remainingLifetime = 0;
      // The arriving particle is still in the particle count at this point, hence the subtraction
      // of one.
      OnParticleDie.Raise(GetRemainingParticlesInQueue() - 1);
      return;  // one arrival a frame
    }
    // Blends towards a velocity of full speed straight at the target, so a particle that starts
    // out sideways bends into its course instead of jerking.
    particle.velocity += (way.Normalized() * _maxSpeed - particle.velocity) * blend;
    particle.velocity.z = 0;
  }
}

void AttractParticles::TryEmit() {
  // Lets at most one particle out per call and keeps the delay between any two, whether the call
  // comes from Update or from ActivateParticles.
  if (_remainingCountParticlesToEmit <= 0 || Time::UnscaledNow() - _lastEmittingTime <= _delayBetweenEmit) return;
  _lastEmittingTime = Time::UnscaledNow();

  EmitParams params;
  if (_emitterLocation) params.position = _ps->GetTransform()->InverseTransformPoint(*_emitterLocation);
  _ps->Emit(params, 1);
  // The decrement takes effect before the listeners run: they are passed the old count, while
  // GetRemainingParticlesInQueue already counts this particle as in flight and no longer as
  // queued.
  OnParticleEmit.Raise(_remainingCountParticlesToEmit--);
}

void AttractParticlesController::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _attractParticles, _parentBouncedOnHit, _highlightOnParticleHit);
  TORVANE_FIELDS(archive, _offsetOnHit, _colorBGOnParticleHit);
  TORVANE_KEYS(archive, "sound", _dropSoundName, _pickupSoundName);
}

void AttractParticlesController::Activate(int particlesCount) {
  _onActivateParticlesCount = particlesCount;
  _attractParticles->ActivateParticles(particlesCount);
}

void AttractParticlesController::SetEmitterLocation(Vector3 position) {
  if (_attractParticles) _attractParticles->SetEmitterLocation(position);
}

std::optional<int> AttractParticlesController::GetRemainingParticles() const {
  if (!_attractParticles) return std::nullopt;
  return _attractParticles->GetRemainingParticlesInQueue();
}

// The old parent is dropped before the new one is subscribed to, so setting the same parent twice
// does not make the counter react twice to one arrival. An empty parent also clears the custom
// target of this controller's own particles, which then fly to their default target again.
void AttractParticlesController::SetParentParticleController(Ref<AttractParticlesController> parentController) {
  if (_otherParticlesController) UnSubscribe(_otherParticlesController->_attractParticles);
  if (!parentController) {
    SetTargetForAttract(nullptr);
    return;
  }
  _otherParticlesController = parentController;
  Subscribe(parentController->_attractParticles);
}

void AttractParticlesController::SetTargetForAttract(Ref<Transform> targetToAttract) {
  if (_attractParticles) _attractParticles->SetTargetTransform(std::move(targetToAttract));
}

Ref<Transform> AttractParticlesController::AttractTarget() const { return _highlightOnParticleHit->GetTransform(); }

void AttractParticlesController::Subscribe(const Ref<AttractParticles>& particles) {
  // Particles are optional: a controller without its own still gets through Start and can react to
  // a parent's.
  if (!particles) return;
  particles->OnParticleDie.Subscribe(this, &AttractParticlesController::UpdateViewOnParticleDie);
  particles->OnParticleDie.Subscribe(this, &AttractParticlesController::PlayPickupSound);
  particles->OnParticleEmit.Subscribe(this, &AttractParticlesController::PlayDropSound);
}

void AttractParticlesController::UnSubscribe(const Ref<AttractParticles>& particles) {
  if (!particles) return;
  particles->OnParticleDie.UnsubscribeAll(this);
  particles->OnParticleEmit.UnsubscribeAll(this);
}

void AttractParticlesController::UpdateViewOnParticleDie(int remainingParticlesCount) {
  OnParticleDie.Raise(remainingParticlesCount);
  // Built at the first arrival and then reused. A restart during a running beat plays it from the
  // beginning.
  if (!_beatSequence) _beatSequence = CreateBeatSequence();
  _beatSequence.Restart();
}

void AttractParticlesController::PlayPickupSound(int) {
  if (!_pickupSoundName.empty()) _soundManager->OneShotSound(_pickupSoundName);
}

void AttractParticlesController::PlayDropSound(int remainingCount) {
  if (!_dropSoundName.empty() && remainingCount == _onActivateParticlesCount - 1)
    _soundManager->OneShotSound(_dropSoundName);
}

// The colour and position to return to are read once, here, before a beat has changed them;
// building a new sequence in the middle of a beat would take a displaced position for the resting
// one. Both tweens start at 0 and run side by side. With the default offset, a counter resting at
// (10, 0) jumps to (10, 25) and slides back within a quarter of a second.
Tween AttractParticlesController::CreateBeatSequence() {
  // Without auto-kill the finished sequence stays alive, which the later restarts rely on. It runs
  // on unscaled time, like the particles.
  const Tween beat = Tweens::Sequence(this).SetAutoKill(false).SetUnscaled();
  if (const Ref<Image> image = _highlightOnParticleHit) {
    beat.Insert(0, Tweens::Value(this, _colorBGOnParticleHit, image->color, kBeatSeconds,
                                 [image](Color color) { image->color = color; }));
  }
  if (const Ref<RectTransform> rect = _parentBouncedOnHit) {
    const Vector2 rest = rect->AnchoredPosition();
    beat.Insert(0, Tweens::Value(this, rest + _offsetOnHit, rest, kBeatSeconds,
                                 [rect](Vector2 position) { rect->SetAnchoredPosition(position); }));
  }
  return beat;
}

}  // namespace torvane
