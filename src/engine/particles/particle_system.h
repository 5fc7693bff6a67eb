#pragma once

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

/// Emits, moves and draws particles. They move whether or not frames are drawn, and take nothing from the game's random
/// stream. Deactivating it removes them. `withChildren` includes the systems on active descendants.
class ParticleSystem : public Renderer {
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
  bool IsPlaying() const { return !_paused && (_emitting || !particles.empty()); }
  bool IsPaused() const { return _paused; }
  bool IsStopped() const { return !_paused && !IsPlaying(); }
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(particles.size()); }

  /// How a particle looks now, in world space.
  Billboard Look(const Particle& particle) const;

  /// Oldest first. Change them freely, but add them with `Emit`; one with no lifetime left goes in the next step.
  std::vector<Particle> particles;

 private:
  // What a step reads of the system lies between its particles and its settings, whose first line holds what a step
  // reads of them: a crowded room steps hundreds of systems, and each of them once a step.
  /// Between enabling and disabling, and while the step has it in its list.
  bool _enabled = false;
  bool _listed = false;
  bool _emitting = false;
  bool _paused = false;
  bool _burstDue = false;
  /// Into the round; below zero during the delay.
  float _time = 0;
  /// The fraction of a particle that the rates have earned.
  float _earned = 0;
  std::optional<Vector3> _lastPosition;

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
  void Step(float seconds);
  void MoveParticles(float seconds);
  void EmitDue(float seconds);
  void Spawn(const EmitParams& params, int count);
  Particle NewParticle();
  Ray PickStart();
  float Pick(MinMax range) { return _random.RangeFloat(range.min, range.max); }

  RandomSource _random;
};

}  // namespace engine
