/*
 * Emits, moves and draws particles. StepParticleSystems walks a shared list of awake systems once
 * a frame; Step moves the particles there are and then emits those that are due, and Submit draws
 * each as Look describes it. Where motion is simple enough, StepParticles only counts the steps,
 * and Catch carries them out when somebody needs the particles. So code that reads or adds single
 * particles must call Catch first, and code that gives a system something to do must call Wake.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/app/frame.h"
#include "engine/async/time.h"
#include "engine/base/per_app.h"
#include "engine/render/mesh.h"
#include "engine/render/pipeline/draw_list.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// The longest step of `Simulate`, in seconds: it splits a span into as many equal steps as that needs.
constexpr float kLongestStep = 0.05f;
/// What a particle drawn as a model turns about as it rolls, off every axis so that it tumbles.
constexpr Vector3 kTumbleAxis{0.6f, 0.5f, 0.6f};

/// The enabled systems that may be playing, in the order in which they were woken: each moves its own particles with
/// its own random numbers, so the order changes nothing. A crowded room keeps hundreds of effects enabled and still
/// between their moments, and the step reads neither them nor a list of them.
PerApp<std::vector<Ref<ParticleSystem>>> awake;
// Drawn from once by each system's constructor, so that afterwards one system's draws do not shift
// another's.
PerApp<RandomSource> seeds;

}  // namespace

// Steps the listed systems and closes the gaps in the same walk. A step can raise Bounced, whose
// listener may wake a system and so grow this very list: hence the index and the size read afresh
// each time, where iterators could dangle. A system added that way is reached before the walk
// ends, so the final resize cuts off no unvisited entry.
void StepParticleSystems() {
  std::vector<Ref<ParticleSystem>>& listed = *awake;
  size_t kept = 0;
  for (size_t i = 0; i < listed.size(); ++i) {
    ParticleSystem* system = listed[i].Get();
    // Only playing, stopping with particles left or emitting lists it again.
    if (!system || !system->_enabled || !system->IsPlaying()) {
      // Without this Wake would take the system for listed, and it would never be stepped again.
      if (system) system->_listed = false;
      continue;
    }
    if (kept != i) listed[kept] = std::move(listed[i]);
    ++kept;
    const ParticleSettings& settings = system->settings;
    system->Step((settings.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * settings.simulationSpeed);
  }
  listed.resize(kept);
}

TORVANE_TYPE(ParticleSystem);
TORVANE_FRAME_STEP(FramePhase::Particles, 0, StepParticleSystems);

ParticleSystem::ParticleSystem() : Renderer(ShaderKind::Toon), _random(seeds->NextBits()) {}

void ParticleSystem::Describe(Archive& archive) {
  Renderer::Describe(archive);
  settings.Describe(archive);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Set before Wake, which turns a disabled system away. Wake is called even without
  // `playOnAwake`, because the system may have been given particles while it was disabled.
  _enabled = true;
  Wake();
  if (settings.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  _enabled = false;
  Stop(false, ParticleStop::StopEmittingAndClear);
}

// The const_cast lets the const IsAlive share this with the methods that change the systems, so a
// const caller must only read what it gets.
std::vector<Ref<ParticleSystem>> ParticleSystem::Family(bool withChildren) const {
  if (withChildren && GetTransform()->ChildCount() > 0) return GetComponentsInChildren<ParticleSystem>();
  return {const_cast<ParticleSystem*>(this)};
}

void ParticleSystem::Wake() {
  // The order matters: a disabled system returns before _listed is touched, or it would be marked
  // as listed without being on the list.
  if (!_enabled || std::exchange(_listed, true)) return;
  awake->push_back(this);
}

// Begins a round without touching the particles already there. Time starts below zero by the
// delay, and EmitDue emits nothing until it is past zero. Forgetting the last position keeps a
// jump made in between from counting as distance travelled.
void ParticleSystem::Restart() {
  _emitting = _burstDue = true;
  _time = -settings.startDelay;
  _earned = 0;
  _hasLastPosition = false;
}

void ParticleSystem::Play(bool withChildren) {
  for (const Ref<ParticleSystem>& system : Family(withChildren)) {
    system->Wake();
    // The pause is lifted before IsPlaying is asked. A paused system that then plays goes on from
    // where it was, even if it only had particles left to finish; one that is still emitting is
    // left alone, and any other starts a new round.
    const bool resumes = std::exchange(system->_paused, false) && system->IsPlaying();
    if (!resumes && !system->_emitting) system->Restart();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (const Ref<ParticleSystem>& system : Family(withChildren)) system->_paused |= system->IsPlaying();
}

void ParticleSystem::Stop(bool withChildren, ParticleStop how) {
  for (const Ref<ParticleSystem>& system : Family(withChildren)) {
    // A paused system may have left the list, and once the pause is lifted its remaining particles
    // need steps to reach their end.
    system->Wake();
    system->_emitting = system->_paused = false;
    if (how == ParticleStop::StopEmittingAndClear) system->DropAll();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (const Ref<ParticleSystem>& system : Family(withChildren)) system->DropAll();
}

// The waiting steps go with the particles they were meant for. Zero is a known longest life, so
// steps may wait again even if Particles had made it unknown.
void ParticleSystem::DropAll() {
  _particles.clear();
  _pendingSteps = 0;
  _longestLife = 0;
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  // A span of 0.12 needs three steps of 0.04. At least one step keeps the division below valid,
  // and Step ignores a span of zero. `simulationSpeed` is not applied here, only in the frame
  // step.
  const int steps = std::max(CeilToInt(seconds / kLongestStep), 1);
  for (const Ref<ParticleSystem>& system : Family(withChildren)) {
    if (restart) {
      system->DropAll();
      system->Restart();
    }
    for (int i = 0; i < steps; ++i) system->Step(seconds / steps);
    system->_paused = true;
  }
}

// No Catch is needed: StepParticles drops everything as soon as the longest life is over, so while
// steps wait a list that is not empty still has a living particle.
bool ParticleSystem::IsAlive(bool withChildren) const {
  return std::ranges::any_of(Family(withChildren), [](const Ref<ParticleSystem>& system) {
    return system->_emitting || !system->_particles.empty();
  });
}

std::vector<Particle>& ParticleSystem::Particles() {
  Catch();
  // The caller may change lifetimes through the reference, so the next step has to be carried out
  // in full, which measures the longest again.
  _longestLife = kUnknownLife;
  return _particles;
}

const std::vector<Particle>& ParticleSystem::Particles() const {
  // Catching up changes how the particles are stored, not what has happened to them, so a const
  // reader may cause it. Waiting steps have no bounce, so no listener is called from here.
  const_cast<ParticleSystem*>(this)->Catch();
  return _particles;
}

void ParticleSystem::Step(float seconds) {
  if (seconds <= 0) return;
  // Moving comes before emitting, so a new particle keeps its whole lifetime and its starting
  // place until the next step.
  if (!_particles.empty()) StepParticles(seconds);
  if (_emitting) EmitDue(seconds);
}

void ParticleSystem::StepParticles(float seconds) {
  // All waiting steps share one length and one drag, so a change in either has them carried out
  // first, as does a setting that rules out waiting. Catch also empties a full counter, after
  // which the MayWait below can say yes again.
  if (_pendingSteps > 0 && (seconds != _pendingSeconds || settings.drag != _pendingDrag || !MayWait())) Catch();
  // The steps taken may have ended the last of them.
  if (_particles.empty()) return;
  if (!MayWait()) {
    const bool local = settings.local;
    // World particles take gravity and drift in units of the emitter's scale, and orbit its
    // position. Local ones stay in the emitter's own space, where the unit is 1 and the centre is
    // zero.
    return MoveParticles(seconds, {.drag = settings.drag,
                                   .gravity = settings.gravity,
                                   .drift = settings.drift,
                                   .orbit = settings.orbit,
                                   .bounce = settings.bounce,
                                   .unit = local ? 1 : std::abs(GetTransform()->LossyScale().x),
                                   .pivot = local ? Vector3::Zero : GetTransform()->Position()});
  }
  // The last particle to end is the one with the longest life, whose own count the waiting steps keep here.
  _pendingSeconds = seconds;
  _pendingDrag = settings.drag;
  ++_pendingSteps;
  // Subtracted step by step, just as MoveParticles does for each particle, so that rounding ends
  // the last one on the same step either way. With a longest life of 0.5 and steps of 0.125, the
  // fourth drops them all without any having been moved.
  _longestLife -= seconds;
  if (_longestLife <= 0) DropAll();
}

bool ParticleSystem::MayWait() const {
  // Exactly zero, as the waiting steps take them: then neither the object's scale nor its place changes a thing.
  const auto none = [](float value) { return std::bit_cast<uint32_t>(value) == 0; };
  // An unknown longest life fails the first test. Drag is not tested, because waiting steps
  // remember theirs. Minus zero has its sign bit set, so it does not count as none.
  return _longestLife >= 0 && _pendingSteps < UINT16_MAX && none(settings.gravity) && none(settings.drift.x) &&
         none(settings.drift.y) && none(settings.drift.z) && none(settings.orbit) && !(settings.bounce > 0);
}

void ParticleSystem::Catch() {
  // Gravity, drift, orbit and bounce can be left out, since MayWait let no step wait that had
  // them.
  const Motion motion{.drag = _pendingDrag};
  for (; _pendingSteps > 0; --_pendingSteps) MoveParticles(_pendingSeconds, motion);
}

void ParticleSystem::MoveParticles(float seconds, const Motion& motion) {
  // An exponential loses the same share however the time is divided: a drag of 2 keeps about 0.37
  // over half a second, in one step or in ten.
  const float kept = std::exp(-motion.drag * seconds);
  const float unit = motion.unit;
  const Vector3 pivot = motion.pivot;
  const Quaternion orbit = Quaternion::AngleAxis(motion.orbit * seconds, Vector3::Up);
  std::vector<Vector3> bounces;
  float longest = 0;
  for (Particle& particle : _particles) {
    particle.remainingLifetime -= seconds;
    particle.velocity = particle.velocity * kept + Vector3::Down * (motion.gravity * unit * seconds);
    particle.position += (particle.velocity + motion.drift * unit) * seconds;
    particle.rotation += particle.spin * seconds;
    if (motion.orbit != 0) particle.position = pivot + orbit * (particle.position - pivot);
    // The ground is height 0 in the space the particles live in, and they rest on it by half their
    // size. Only a falling one bounces, so one already on its way up is not turned back down.
    if (motion.bounce > 0 && particle.position.y < particle.startSize / 2 && particle.velocity.y < 0) {
      particle.position.y = particle.startSize / 2;
      // The share applies to the sideways speed too: falling at 4 and moving sideways at 2, a
      // bounce of 0.5 leaves 2 upwards and 1 sideways.
      particle.velocity = particle.velocity.WithY(-particle.velocity.y) * motion.bounce;
      bounces.push_back(particle.position);
    }
    // A lifetime that is not a number never ends, and leaves the longest unknown.
    if (!(particle.remainingLifetime <= longest)) longest = particle.remainingLifetime;
  }
  std::erase_if(_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0; });
  // Stored before the listeners run, because one that emits compares its new particles with it.
  _longestLife = longest;
  // Told once the walk is over: a listener may emit, and so move the particles.
  for (const Vector3 bounce : bounces) Bounced.Raise(bounce);
}

void ParticleSystem::EmitDue(float seconds) {
  const Vector3 position = GetTransform()->Position();
  // The first call after Restart has no earlier position and counts as no movement. The position
  // is kept up to date during the delay as well, so the way covered then earns nothing.
  const Vector3 moved = position - (std::exchange(_hasLastPosition, true) ? _lastPosition : position);
  _lastPosition = position;
  _time += seconds;
  if (_time <= 0) return;

  // Used up even while emission is off, so switching it on in mid-round does not bring the burst
  // late.
  const bool bursts = std::exchange(_burstDue, false);
  if (settings.emissionEnabled) {
    if (bursts) Spawn({}, settings.burst);
    // When the delay ends within a step, only the part after it counts: 0.02 before the start, a
    // step of 0.05 at a rate of 100 earns 3, not 5.
    _earned += settings.rateOverTime * std::min(seconds, _time) + settings.rateOverDistance * moved.Magnitude();
    const int due = FloorToInt(_earned);
    // The fraction carries over: at 0.625 a step, the first emits none, and the second reaches
    // 1.25, emits one and keeps 0.25.
    _earned -= due;
    const size_t first = _particles.size();
    Spawn({}, due);
    // Spread over the way that the emitter came, so that a fast one leaves no gaps.
    for (size_t i = first; i < _particles.size() && !settings.local; ++i) {
      _particles[i].position -= moved * (static_cast<float>(_particles.size() - 1 - i) / due);
    }
  }

  if (_time < settings.duration) return;
  _emitting = _burstDue = settings.loop;
  // The overshoot goes into the next round, so loops do not drift: 1.05 in a round of 1 goes on
  // from 0.05. A duration of zero is kept from fmod, which would give no number.
  _time = settings.duration > 0 ? std::fmod(_time, settings.duration) : 0;
}

// Picks a start in the emitter's own space, before `shapeScale`. The round shapes take the
// direction from the point before it is multiplied by the radius, so with a radius of 0 particles
// leave one spot and still spread.
Ray ParticleSystem::PickStart() {
  const float radius = settings.radius;
  switch (settings.shape) {
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere: {
      Vector3 point = _random.InsideUnitSphere();
      if (settings.shape == EmitterShape::Hemisphere) point.y = std::abs(point.y);
      return {point * radius, point};
    }
    case EmitterShape::Cone:
    case EmitterShape::Jet: {
      const Vector2 point = _random.InsideUnitCircle();
      const bool upright = settings.shape == EmitterShape::Cone;
      const Vector3 outwards = upright ? point.ToXZ() : point.ToVector3();
      // The lean grows with the distance from the axis: at an angle of 25, a particle starting
      // halfway out leans 12.5 degrees.
      const float lean = settings.angle * Deg2Rad * point.Magnitude();
      return {outwards * radius,
              (upright ? Vector3::Up : Vector3::Forward) * std::cos(lean) + outwards.Normalized() * std::sin(lean)};
    }
    case EmitterShape::Circle:
    case EmitterShape::Ring: {
      const Vector2 point = settings.shape == EmitterShape::Ring ? _random.OnUnitCircle() : _random.InsideUnitCircle();
      return {point.ToXZ() * radius, point.ToXZ()};
    }
    case EmitterShape::Box:
      break;
  }
  // A box of side 1 about the centre, which NewParticle stretches: a `shapeScale` of 4 along x
  // gives -2 to 2.
  const MinMax side(-0.5f, 0.5f);
  return {Vector3{Pick(side), Pick(side), Pick(side)}, Vector3::Up};
}

Particle ParticleSystem::NewParticle() {
  Ray start = PickStart();
  if (drawnByCanvas && (settings.shape == EmitterShape::Circle || settings.shape == EmitterShape::Ring)) {
    // These two lie on the ground plane, which a canvas would see edge on, so they are turned to
    // face it.
    start = {start.origin.XZ().ToVector3(), start.direction.XZ().ToVector3()};
  }
  Particle particle{.position = Vector3::Scale(start.origin, settings.shapeScale),
                    .velocity = start.direction * Pick(settings.startSpeed),
                    .startLifetime = Pick(settings.startLifetime),
                    .startSize = Pick(settings.startSize),
                    .rotation = Pick(settings.startRotation),
                    .spin = Pick(settings.spin),
                    .startColor = settings.startColors.empty() ? Color::White : _random.Pick(settings.startColors)};
  // World particles take the emitter's place and scale once, at birth, and do not follow it
  // afterwards. Local ones stay as they are, and Look transforms them each time.
  if (!settings.local) {
    const Transform& emitter = *GetTransform();
    particle.position = emitter.TransformPoint(particle.position);
    particle.velocity = emitter.TransformVector(particle.velocity);
    particle.startSize *= std::abs(emitter.LossyScale().x);
  }
  return particle;
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
  // The particles need stepping even when the system itself is not emitting.
  Wake();
  Spawn(params, count);
}

void ParticleSystem::Spawn(const EmitParams& params, int count) {
  if (count <= 0) return;
  // New particles must not go through steps taken before their birth, and ended ones must be gone
  // before the room is counted.
  Catch();
  // What does not fit is dropped, not put off: with 190 of 200 there, a request for 20 makes 10.
  // If the limit was lowered below the count, the loop does not run.
  for (count = std::min(count, settings.maxParticles - ParticleCount()); count > 0; --count) {
    Particle& particle = _particles.emplace_back(NewParticle());
    // These replace values that NewParticle has already taken to world space, so for a system that
    // is not local a position given here is a world position, and a size is not multiplied by the
    // emitter's scale.
    particle.position = params.position.value_or(particle.position);
    particle.velocity = params.velocity.value_or(particle.velocity);
    particle.remainingLifetime = particle.startLifetime = params.startLifetime.value_or(particle.startLifetime);
    particle.startSize = params.startSize.value_or(particle.startSize);
    particle.rotation = params.rotation.value_or(particle.rotation);
    particle.startColor = params.startColor.value_or(particle.startColor);
    particle.mirrored = params.mirrored;
    // An unknown longest life stays unknown until a full step measures it. The negated test also
    // lets through a lifetime that is not a number, which makes it unknown.
    if (_longestLife >= 0 && !(particle.remainingLifetime <= _longestLife)) _longestLife = particle.remainingLifetime;
  }
}

Billboard ParticleSystem::Look(const Particle& particle) const {
  // From 0 at birth to 1 at the end: with 0.5 left of 2 seconds the age is 0.75.
  const float age = InverseLerp(particle.startLifetime, 0, particle.remainingLifetime);
  const float size =
      particle.startSize * (settings.sizeOverLifetime.keys.empty() ? 1 : settings.sizeOverLifetime.Evaluate(age));
  Billboard look{.centre = particle.position,
                 .size = {particle.mirrored ? -size : size, size * settings.stretch},
                 .facing = settings.facing,
                 .roll = particle.rotation,
                 .shape = settings.sprite,
                 .color = particle.startColor * settings.colorOverLifetime.Evaluate(age),
                 .glow = settings.glow};
  // With a fade of 0.3, a particle is opaque until an age of 0.7 and at half its alpha at 0.85. A
  // fade of zero would divide by zero.
  if (settings.fade > 0) look.color.a *= Clamp01((1 - age) / settings.fade);
  if (settings.facing == Facing::Motion)
    look.orientation = Quaternion::LookRotation(particle.velocity + settings.drift);
  if (settings.local) {
    const Transform& emitter = *GetTransform();
    look.centre = emitter.TransformPoint(look.centre);
    look.size *= std::abs(emitter.LossyScale().x);
    look.orientation = emitter.Rotation() * look.orientation;
  }
  return look;
}

Bounds ParticleSystem::GetBounds() const {
  Bounds bounds = Renderer::GetBounds();
  for (const Particle& particle : Particles()) {
    const Billboard look = Look(particle);
    // A mirrored particle has a negative width, hence the absolute value.
    bounds.Encapsulate({look.centre, Vector3::One * std::max(std::abs(look.size.x), look.size.y)});
  }
  return bounds;
}

void ParticleSystem::Submit(DrawList& list) {
  // The const overload matters: the other makes the longest life unknown, and drawing a system
  // would then force its next step to be carried out in full.
  const std::vector<Particle>& particles = std::as_const(*this).Particles();
  if (particles.empty() || drawnByCanvas) return;
  if (!settings.mesh) {
    QuadBatch& batch = list.Quads(sortingOrder, settings.texture.Get());
    const Color tint = list.TintOf(*this);
    for (const Particle& particle : particles) {
      Billboard look = Look(particle);
      look.color *= tint;
      batch.Add(look);
    }
    return;
  }
  for (const Particle& particle : particles) {
    // A solid model cannot fade, so it dwindles instead.
    const Billboard look = Look(particle);
    const Quaternion rotation = look.orientation * Quaternion::AngleAxis(look.roll, kTumbleAxis);
    // The alpha becomes scale, so at 0.5 the model is half as large, and its colour is passed on
    // opaque. Depth follows the width without its sign, so mirroring flips one axis only.
    const Vector3 scale = Vector3(look.size.x, look.size.y, std::abs(look.size.x)) * look.color.a;
    list.AddMesh(*settings.mesh, *this, Matrix4::TRS(look.centre, rotation, scale), {}, look.color.WithAlpha(1));
  }
}

}  // namespace engine
