/*
 * Blends the scale and position of chosen bones towards configured targets, by the constraint's
 * weight. `Bind` records each bone's starting scale and its distance to the target position, and
 * `Apply` works from those records.
 */
#include "game/battle/characters/hero/scale_rig_constraint.h"

#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(ScaleRigConstraint);

void ScaleRigConstraint::TransformDataSerialize::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, transform, scale, position);
}

void ScaleRigConstraint::Describe(Archive& archive) {
  RigConstraint::Describe(archive);
  TORVANE_FIELDS(archive, scaleData);
}

bool ScaleRigConstraint::IsValid() const {
  // An empty list counts as valid. `Bind` uses each transform unchecked and relies on this test.
  return std::ranges::all_of(scaleData, [](const TransformDataSerialize& entry) { return bool(entry.transform); });
}

std::vector<Ref<Transform>> ScaleRigConstraint::Bind() {
  // Cleared so that binding again does not double the entries.
  _bones.clear();
  std::vector<Ref<Transform>> changed;
  for (const auto& [scale, position, bone] : scaleData) {
    _bones.push_back({bone, bone->LocalScale(), scale, position - bone->LocalPosition()});
    changed.push_back(bone);
  }
  return changed;
}

void ScaleRigConstraint::Apply() {
  const float blend = std::clamp(weight, 0.0f, 1.0f);
  for (const auto& [bone, restScale, targetScale, offset] : _bones) {
    bone->SetLocalScale(Vector3::Lerp(restScale, targetScale, blend));
    // The offset is added to the bone's current position, not the recorded one. From x = 1 to a
    // target of 3 the offset is 2, so a weight of 0.5 adds 1.
    bone->SetLocalPosition(bone->LocalPosition() + offset * blend);
  }
}

}  // namespace torvane
