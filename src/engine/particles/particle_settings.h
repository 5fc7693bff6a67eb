#pragma once

#include "engine/base/animation_curve.h"
#include "engine/base/gradient.h"
#include "engine/render/sprite_shape.h"

namespace engine {

class Archive;
class Mesh;

/// The limits of a value that each particle draws for itself. In content, one number or `[min, max]`.
struct MinMax {
  float min = 0;
  float max = 0;

  constexpr MinMax(float value = 0) : min(value), max(value) {}
  constexpr MinMax(float min, float max) : min(min), max(max) {}
  constexpr MinMax operator*(float factor) const { return {min * factor, max * factor}; }
  bool operator==(const MinMax&) const = default;
  void Describe(Archive& archive);
};

/// Where particles start, and the direction of their speed.
enum class EmitterShape {
  /// Within `radius`, outwards.
  Sphere,
  /// The upper half of that.
  Hemisphere,
  /// From a disc of `radius`, up to `angle` away from straight up.
  Cone,
  /// The same about the forward direction.
  Jet,
  /// On the ground within `radius`, outwards.
  Circle,
  /// On the edge of that circle, outwards.
  Ring,
  /// Within a box the size of `shapeScale`, upwards.
  Box,
};
TORVANE_ENUM(EmitterShape, Sphere, Hemisphere, Cone, Jet, Circle, Ring, Box);

/// How an emitter behaves and what its particles look like. Any of it may be changed while it plays. What a step reads
/// of it comes first, in one cache line: a crowded room steps hundreds of emitters, each read once a step.
struct ParticleSettings {
  void Describe(Archive& archive);

  /// Seconds in one round of emitting, after `startDelay`.
  float duration = 1;
  float startDelay = 0;
  /// In content it is on by itself for an emitter with a rate and no duration.
  bool loop = false;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  /// Particles move along with the object.
  bool local = false;
  float simulationSpeed = 1;

  /// Off, nothing is emitted but by `Emit`.
  bool emissionEnabled = true;
  /// At the start of each round.
  int burst = 0;
  float rateOverTime = 0;
  float rateOverDistance = 0;

  /// Downwards, in units a second squared.
  float gravity = 0;
  /// How quickly speed is lost: to about a third in 1 / drag seconds.
  float drag = 0;
  /// A steady motion on top of the particle's own.
  Vector3 drift;
  /// Degrees a second about the emitter's upright axis.
  float orbit = 0;
  /// Above 0, particles bounce off the ground and keep this share of their speed.
  float bounce = 0;

  int maxParticles = 200;

  EmitterShape shape = EmitterShape::Sphere;
  float radius = 0;
  float angle = 25;
  Vector3 shapeScale = Vector3::One;

  MinMax startLifetime = 0.5f;
  MinMax startSpeed = 0;
  MinMax startSize = 0.5f;
  /// Degrees, and degrees a second.
  MinMax startRotation = 0;
  MinMax spin = 0;
  /// Each particle takes one of these.
  std::vector<Color> startColors = {Color::White};

  /// These multiply the particle's own size and colour.
  AnimationCurve sizeOverLifetime;
  Gradient colorOverLifetime;
  /// The last share of its life, in which it fades out.
  float fade = 0.3f;

  SpriteShape sprite = SpriteShape::Disc;
  /// Shown instead of the sprite: an icon, or a lit model.
  Shared<Texture> texture;
  Shared<Mesh> mesh;
  Facing facing = Facing::Camera;
  /// Its height as a multiple of its width.
  float stretch = 1;
  /// At 0 it covers what lies behind it; at 1 it only adds light.
  float glow = 0;
};

}  // namespace engine
