#pragma once

#include <string>
#include <vector>

#include "game/prelude.h"
#include "game/presentation/sound/sounds_variables.h"

namespace engine {
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace torvane {

/// How a shell looks and sounds as it starts and ends.
struct ShellViewVfx {
  /// A flash that a shell shows where it starts or ends.
  struct BulletVFX {
    void Describe(Archive& archive);

    std::string VfxName;
    float LifeTime = 0.5f;
    /// It is not turned with the shell.
    bool UsePlanarRotation = false;
  };

  void Describe(Archive& archive);

  /// Seconds for which a spent shell stays, so that its trail can die out.
  float ShellLifeTime = 0;
  Ref<ParticleSystem> MainParticleSystem;
  bool UseShotVfxFromConfig = true;
  BulletVFX ShotVfx;
  bool UseHitVfxFromConfig = true;
  BulletVFX HitVfx;
  /// For an attack without sounds of its own.
  std::string BulletStartSound;
  std::string BulletDieSound = SoundsVariables::BulletHit;
  /// All under the view, found as it wakes.
  std::vector<Ref<ParticleSystem>> ParticleSystems;
  std::vector<Ref<TrailRenderer>> TrailRenderers;
};

}  // namespace torvane
