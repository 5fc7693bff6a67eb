#include "game/effects/shells/shell_view_vfx.h"

#include "engine/serial/archive.h"

namespace torvane {

void ShellViewVfx::BulletVFX::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, UsePlanarRotation, VfxName, LifeTime);
}

void ShellViewVfx::Describe(Archive& archive) {
  archive.Field("_shellLifeTime", ShellLifeTime);
  archive.Field("_mainParticleSystem", MainParticleSystem, {.optional = true});
  archive.Fields("_useShotVfxFromConfig, _shotVfx", {UseShotVfxFromConfig, ShotVfx});
  archive.Fields("_useHitVfxFromConfig, _hitVfx", {UseHitVfxFromConfig, HitVfx});
  archive.Fields("_bulletStartSound, _bulletDieSound", {BulletStartSound, BulletDieSound});
}

}  // namespace torvane
