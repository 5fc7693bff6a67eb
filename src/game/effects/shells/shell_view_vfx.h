#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "game/prelude.h"

namespace engine {
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace torvane {

/// How a projectile looks and sounds when it is fired, flies and ends.
struct ShellViewVfx {
  struct BulletVFX {
    void Describe(Archive& archive);

    bool UsePlanarRotation = false;
    std::string VfxName;
    float LifeTime = 0;
  };

  void Describe(Archive& archive);

  /// Seconds that a removed view lingers before it goes back to the pool.
  float ShellLifeTime = 0;
  Ref<ParticleSystem> MainParticleSystem;
  /// These two are gathered when the view is made.
  std::vector<Ref<ParticleSystem>> ParticleSystems;
  std::vector<Ref<TrailRenderer>> TrailRenderers;
  bool UseShotVfxFromConfig = true;
  BulletVFX ShotVfx;
  bool UseHitVfxFromConfig = true;
  BulletVFX HitVfx;
  std::string BulletStartSound;
  std::string BulletDieSound = "event:/Game/BulletHit";
};

}  // namespace torvane
