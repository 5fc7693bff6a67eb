/*
 * Plays, stops and switches the particles of an effect, and passes on its contacts as entity ids.
 * Awake gathers the particle systems that the stopping and clearing methods later go through,
 * while the sub-effects come from the described fields and are switched as whole scene objects.
 * The colliding views build on this with four events fed through one filter.
 */
#include "game/presentation/vfx/vfx_view.h"

#include "engine/base/checked.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/switch_components.h"

namespace torvane {

TORVANE_TYPE(VFXView);

void VFXView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _delayDestroyTime, _immediateDespawnWithCharacterDeath);
  TORVANE_OPTIONAL_FIELDS(archive, _subParticleSystems, _switchComponent);
  TORVANE_KEYS(archive, "sound", _soundName);
}

void VFXView::Awake() {
  // With a switch component the list stays empty, so DisableVFX leaves the work to that component
  // and SetActiveVFXImmediately does nothing.
  if (!_switchComponent) _pss = GetComponentsInChildren<ParticleSystem>();
}

void VFXView::PlaySound(const Ref<ISoundManager>& soundManager) const {
  if (soundManager && !_soundName.empty()) soundManager->OneShotSound(_soundName);
}

void VFXView::DisableVFX() {
  if (_switchComponent) _switchComponent->Disable();
  for (const Ref<ParticleSystem>& particles : _pss) {
    if (particles) particles->Stop();
  }
}

void VFXView::SetActiveVFXImmediately(bool active) {
  for (const Ref<ParticleSystem>& particles : _pss) {
    if (!particles) continue;
    if (active) {
      particles->Play();
    } else {
      // Unlike the plain Stop in DisableVFX, this also removes the particles already in the air.
      particles->Stop(true, ParticleStop::StopEmittingAndClear);
    }
  }
}

void VFXView::SetActiveVFX(bool active, std::optional<int> vfxIndex) {
  for (int i = 0; i < Count(_subParticleSystems); ++i) {
    if (vfxIndex && i != *vfxIndex) continue;
    // The index is remembered even when the sub-effect is being switched off. A call without an
    // index switches them all and leaves the remembered one as it was; an index out of range
    // changes nothing.
    if (vfxIndex) ActiveSubParticleSystemIndex = i;
    if (_subParticleSystems[i]) _subParticleSystems[i]->GetSceneObject()->SetActive(active);
  }
}

TORVANE_TYPE(CollidedVFXView);

void CollidedVFXView::ClearSubscribe() {
  for (Event<int>* contact : {&CollisionEnter, &TriggerEnter, &CollisionExit, &TriggerExit}) contact->Clear();
}

void CollidedVFXView::Report(Event<int>& contact, const Ref<Collider>& other) {
  const auto view = other->GetComponentInParent<BaseGameObjectController>();
  // Scenery without a controller above its collider, and a controller whose id is -1, raise no
  // event.
  if (view && view->EntityId != -1) contact.Raise(view->EntityId);
}

TORVANE_TYPE(CollidedVFXViewWithSetLifeTime);

void CollidedVFXViewWithSetLifeTime::Describe(Archive& archive) {
  CollidedVFXView::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _particleSystemsForSetLifetime);
}

void CollidedVFXViewWithSetLifeTime::SetLifeTime(float lifeTime) {
  for (const Ref<ParticleSystem>& particles : _particleSystemsForSetLifetime) {
    if (particles) particles->settings.startLifetime = lifeTime;
  }
}

}  // namespace torvane
