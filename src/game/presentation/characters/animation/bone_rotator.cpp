/*
 * Adds Euler offsets, scaled by a clamped blend, to bones after animation.
 */
#include "game/presentation/characters/animation/bone_rotator.h"

#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(BoneRotator);

void BoneRotator::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, RotateBones, BlendMode);
}

void BoneRotator::LateUpdate() {
  const float blend = Clamp01(BlendMode);
  if (blend == 0) return;
  // An offset of 10 degrees at blend 0.5 adds 5. The animation must rewrite the bone every frame,
  // or the turn adds up.
  for (const auto& [bone, offset] : RotateBones) bone->SetEulerAngles(bone->EulerAngles() + offset * blend);
}

TORVANE_TYPE(TransformNameRotationConfig);

void TransformNameRotationConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, RotationDatas); }

}  // namespace torvane
