/*
 * Names the effect settings that pass through an archive; the lists of particle systems and trails
 * are left out, because the view fills them as it wakes.
 */
#include "game/effects/shells/shell_view_vfx.h"

#include "engine/particles/particle_system.h"
#include "engine/serial/archive.h"

namespace torvane {

void ShellViewVfx::BulletVFX::Describe(Archive& archive) {
  TORVANE_KEYS(archive, "vfx", VfxName);
  TORVANE_FIELDS(archive, LifeTime, UsePlanarRotation);
}

void ShellViewVfx::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, ShellLifeTime, UseShotVfxFromConfig, ShotVfx, UseHitVfxFromConfig, HitVfx);
  TORVANE_OPTIONAL_FIELDS(archive, MainParticleSystem);
  TORVANE_KEYS(archive, "sound", BulletStartSound, BulletDieSound);
}

}  // namespace torvane
