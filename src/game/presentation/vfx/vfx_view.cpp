#include "game/presentation/vfx/vfx_view.h"

#include "engine/particles/particle_system.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(VFXView);

void VFXView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _delayDestroyTime, _immediateDespawnWithCharacterDeath);
}

void VFXView::DisableVFX() {
  for (const Ref<ParticleSystem>& particles : GetComponentsInChildren<ParticleSystem>()) particles->Stop();
}

}  // namespace torvane
