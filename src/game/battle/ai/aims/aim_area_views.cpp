/*
 * Places marks on the ground by writing pose and scale straight to their transforms, so the size a
 * prefab was modelled at decides what a scale means. Timing and the cone's opening cannot be
 * scaled, and go to the particle systems and the material instead.
 */
#include "game/battle/ai/aims/aim_area_views.h"

#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(AimCircleView);
TORVANE_TYPE(AimCircleZoneView);
TORVANE_TYPE(AimLineFeedSquareArea);

void AimCircleView::Describe(Archive& archive) {
  BaseAimStateView::Describe(archive);
  TORVANE_FIELDS(archive, _moveTypes);
}

void AimCircleView::UpdateAim(Vector3 pos, float radius) {
  GetTransform()->SetPosition(pos);
  GetTransform()->SetLocalScale(Vector3::One * radius);
}

void AimCircleView::SetTime(float time) {
  // The start delay is taken off, so a system delayed by 0.5 s under a telegraph of 2 s lives 1.5
  // s and still ends with it.
  for (const Ref<ParticleSystem>& system : _moveTypes)
    system->settings.startLifetime = time - system->settings.startDelay;
}

void AimCircleZoneView::Describe(Archive& archive) {
  BaseAimStateView::Describe(archive);
  TORVANE_FIELDS(archive, _renderer);
}

void AimCircleZoneView::UpdateAim(Vector3 pos, Quaternion rotation, float radius, float angle) {
  GetTransform()->SetPositionAndRotation(pos, rotation);
  GetTransform()->SetLocalScale(Vector3::One * radius);
  _renderer->SharedMaterial()->SetFloat("_Angle", angle);
}

void AimLineFeedSquareArea::Describe(Archive& archive) {
  BaseAimStateView::Describe(archive);
  TORVANE_FIELDS(archive, _isOnlyDown);
}

void AimLineFeedSquareArea::UpdateAim(Vector3 position, Quaternion rotation, float length, float width) {
  Transform& transform = *GetTransform();
  transform.SetPositionAndRotation(position, _isOnlyDown ? Quaternion::Euler(0, -180, 0) : rotation);
  // Half sizes, since the prefab spans two units: length 6 and width 2 give z 3 and x 1. The
  // height stays as the prefab has it.
  transform.SetLocalScale({width / 2, transform.LocalScale().y, length / 2});
}

}  // namespace torvane
