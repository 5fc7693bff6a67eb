#include "game/presentation/vfx/vfx_view.h"

#include "engine/particles/particle_system.h"
#include "engine/serial/archive.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

TORVANE_TYPE(VFXView);

void VFXView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _delayDestroyTime, _immediateDespawnWithCharacterDeath);
  TORVANE_KEYS(archive, "sound", _soundName);
}

void VFXView::PlaySound(const Ref<ISoundManager>& soundManager) const {
  if (soundManager && !_soundName.empty()) soundManager->OneShotSound(_soundName);
}

void VFXView::DisableVFX() {
  for (const Ref<ParticleSystem>& particles : GetComponentsInChildren<ParticleSystem>()) particles->Stop();
}

}  // namespace torvane
