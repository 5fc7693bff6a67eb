#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/event.h"
#include "engine/base/random.h"
#include "engine/particles/particle_settings.h"
#include "engine/render/pipeline/quad_batch.h"
#include "engine/render/renderer.h"

namespace engine {

/// Position and velocity are in world space, or in the object's for a `local` system.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float remainingLifetime = 0;
  float startLifetime = 0;
  float startSize = 1;
  float rotation = 0;
  float spin = 0;
  Color startColor;
  /// Drawn as its own mirror image, across its length.
  bool mirrored = false;
};

/// What one call of `Emit` decides in place of the settings.
struct EmitParams {
  std::optional<Vector3> position;
  std::optional<Vector3> velocity;
  std::optional<float> startLifetime;
  std::optional<float> startSize;
  std::optional<float> rotation;
  std::optional<Color> startColor;
  /// Drawn as its own mirror image across its length, as one picture serves for a left and a right.
  bool mirrored = false;
};

enum class ParticleStop { StopEmittingAndClear, StopEmitting };

/// Emits, moves and draws particles. They move whether or not frames are drawn (though the steps that only their own
/// speeds and drag move them by wait until they are read), and take nothing from the game's random stream. Deactivating
/// it removes them. `withChildren` includes the systems on active descendants.
class alignas(64) ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  void Describe(Archive& archive) override;
  Bounds GetBounds() const override;
  void Submit(DrawList& list) override;

  /// Resumes if paused, starts a round unless it is emitting, and keeps the particles that there are.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStop how = ParticleStop::StopEmitting);
  void Clear(bool withChildren = true);
  /// Moves it on by hand, and leaves it paused.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);
  /// Whether or not it plays.
  void Emit(int count) { Emit({}, count); }
  void Emit(const EmitParams& params, int count);

  /// Until its round and its last particle have ended.
  bool IsPlaying() const { return !_paused && (_emitting || !_particles.empty()); }
  /// Whether its round goes on: once stopped, the particles that it has fade out as they will.
  bool IsEmitting() const { return _emitting; }
  bool IsPaused() const { return _paused; }
  bool IsStopped() const { return !_paused && !IsPlaying(); }
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(Particles().size()); }

  /// How a particle looks now, in world space.
  Billboard Look(const Particle& particle) const;

  /// Oldest first. Change them freely, but add them with `Emit`; one with no lifetime left goes in the next step.
  std::vector<Particle>& Particles();
  const std::vector<Particle>& Particles() const;

 private:
  // What a step reads of the system lies between its particles and its settings, whose first line holds what a step
  // reads of them: a crowded room steps hundreds of systems, and each of them once a step. The system begins a line,
  // so that this is two lines of it, where it could reach into a third.
  std::vector<Particle> _particles;
  /// Between enabling and disabling, and while the step has it in its list.
  bool _enabled = false;
  bool _listed = false;
  bool _emitting = false;
  bool _paused = false;
  bool _burstDue = false;
  bool _hasLastPosition = false;
  /// Steps of `_pendingSeconds` each, with a drag of `_pendingDrag`, by which the particles have yet to be moved. A
  /// step that nothing but their own speeds and drag moves them by waits until someone reads them, for a frame that
  /// is drawn does: a crowded room that draws nothing steps hundreds of bursts of sparks until they have died.
  uint16_t _pendingSteps = 0;
  /// Into the round; below zero during the delay.
  float _time = 0;
  /// The fraction of a particle that the rates have earned.
  float _earned = 0;
  Vector3 _lastPosition;
  /// The longest lifetime that any particle has left once the waiting steps are taken, which is the last to end;
  /// below zero when not known, after they were handed out to be changed.
  float _longestLife = 0;
  float _pendingSeconds = 0;
  float _pendingDrag = 0;

 public:
  ParticleSettings settings;
  /// Set by what draws it on a canvas, where cameras must not.
  bool drawnByCanvas = false;
  /// Where a particle bounced off the ground, in the space of its position, told once the step has moved them all.
  Event<Vector3> Bounced;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void StepParticleSystems();

  std::vector<Ref<ParticleSystem>> Family(bool withChildren) const;
  /// Tells the step to look at it again: it may be playing now.
  void Wake();
  void Restart();
  /// What moves the particles in a step, besides their own speeds and spins.
  struct Motion {
    float drag = 0;
    float gravity = 0;
    Vector3 drift;
    float orbit = 0;
    float bounce = 0;
    /// The scale of a system that is not `local`, and the point that it orbits.
    float unit = 1;
    Vector3 pivot;
  };
  static constexpr float kUnknownLife = -1;

  void Step(float seconds);
  /// Moves the particles by a step, or leaves the step waiting where it may.
  void StepParticles(float seconds);
  /// Whether the step may wait: nothing but the particles' own speeds and a drag moves them, as in the steps that
  /// wait already.
  bool MayWait() const;
  /// Takes the steps that wait.
  void Catch();
  void DropAll();
  void MoveParticles(float seconds, const Motion& motion);
  void EmitDue(float seconds);
  void Spawn(const EmitParams& params, int count);
  Particle NewParticle();
  Ray PickStart();
  float Pick(MinMax range) { return _random.RangeFloat(range.min, range.max); }

  RandomSource _random;
};

}  // namespace engine
