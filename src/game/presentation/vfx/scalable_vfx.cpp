/*
 * Fits particle systems to the size of a body. Awake stores the rate, shape scale and start size
 * that each listed system begins with. SetScaleBBOX works out new settings from those stored
 * values, and RestoreParticleRate writes them back. Both loop over the stored list, so they change
 * nothing before Awake has filled it.
 */
#include "game/presentation/vfx/scalable_vfx.h"

#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/presentation/characters/damage/visual_damage.h"

namespace torvane {

TORVANE_TYPE(ScalableVFX);

void ScalableVFX::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _scale, _emissionMul, _emissionRateOverTimeClampRange, _particleSystems, _fixedSizeSystems);
}

void ScalableVFX::Awake() {
  for (const Ref<ParticleSystem>& system : _particleSystems) {
    if (system)
      _defaultSettings.push_back(
          {system, system->settings.rateOverTime, system->settings.shapeScale, system->settings.startSize});
  }
}

Ref<ScalableVFX> ScalableVFX::TryGetFromCache(const Ref<SceneObject>& object) {
  return object->GetComponent<ScalableVFX>();
}

void ScalableVFX::ApplyToCharacter(const Ref<EnemyView>& enemyView) {
  const Ref<VisualDamage> visuals = enemyView->GetVisualDamage();
  ApplyToCharacter(enemyView->GetSkinnedMeshRenderer(), visuals->ElementalEffectScale,
                   visuals->ElementalEffectPsStartSizeMul);
}

void ScalableVFX::ApplyToCharacter(const Ref<SkinnedMeshRenderer>& body, std::optional<float> enemyScale,
                                   std::optional<float> psSize) {
  // A missing scale counts as GlobalScale and a missing start size as 1, which leave the bounds
  // and the particles' size as they are.
  SetScaleBBOX(body->GetBounds().Size() * enemyScale.value_or(GlobalScale), psSize.value_or(1));
}

void ScalableVFX::SetScaleBBOX(Vector3 bboxScale, float psStartSize) {
  // The box's diagonal drives the rate. With multiplier 1 and range 0.1 to 2, a 1 by 2 by 2 box
  // has diagonal 3, clamped to 2, so a system emits at twice its stored rate.
  const float emission =
      Clamp(bboxScale.Magnitude() * _emissionMul, _emissionRateOverTimeClampRange.x, _emissionRateOverTimeClampRange.y);
  for (const auto& [system, rate, shapeScale, startSize] : _defaultSettings) {
    if (!system) continue;
    // The shape scale is replaced outright, while the rate is a multiple of the stored one.
    system->settings.shapeScale = bboxScale * _scale;
    system->settings.rateOverTime = rate * emission;
    system->settings.startSize = Contains(_fixedSizeSystems, system) ? startSize : startSize * psStartSize;
  }
}

void ScalableVFX::RestoreParticleRate() {
  for (const auto& [system, rate, shapeScale, startSize] : _defaultSettings) {
    if (!system) continue;
    system->settings.shapeScale = shapeScale;
    system->settings.rateOverTime = rate;
    system->settings.startSize = startSize;
  }
}

}  // namespace torvane
