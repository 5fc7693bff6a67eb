/*
 * Lays the constraints' corrections over the animated pose and takes them off again before the
 * next frame's animation. Two frame steps drive the enabled rigs: at -20 `Restore` writes back the
 * recorded bones, and at 10 `Apply` records them afresh and runs the constraints. `_applied` pairs
 * the two, so a restore with no apply before it does nothing.
 */
#include "engine/animation/rig.h"

#include "engine/animation/running_list.h"
#include "engine/app/frame.h"
#include "engine/base/per_app.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

PerApp<RunningList<RigBuilder>> rigs;

void RestoreRigs() {
  rigs->ForEach([](RigBuilder& rig) { rig.Restore(); });
}

void ApplyRigs() {
  rigs->ForEach([](RigBuilder& rig) { rig.Apply(); });
}

TORVANE_FRAME_STEP(FramePhase::Animation, -20, RestoreRigs);
TORVANE_FRAME_STEP(FramePhase::Animation, 10, ApplyRigs);

}  // namespace

TORVANE_TYPE(RigBuilder);

void RigConstraint::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, weight);
}

void RigBuilder::Build() {
  // Lets `Bind` see the bones uncorrected. It also clears `_applied`, as the new entries hold no
  // recorded pose until `Apply` fills them.
  Restore();
  _constraints.clear();
  _bones.clear();
  for (const Ref<RigConstraint>& constraint : GetComponentsInChildren<RigConstraint>(true)) {
    if (!constraint->IsValid()) continue;
    _constraints.push_back(constraint);
    for (const Ref<Transform>& bone : constraint->Bind()) _bones.push_back({bone});
  }
}

void RigBuilder::Restore() {
  if (!std::exchange(_applied, false)) return;
  for (const Bone& bone : _bones) {
    if (!bone.transform) continue;
    bone.transform->SetLocalPosition(bone.position);
    bone.transform->SetLocalRotation(bone.rotation);
    bone.transform->SetLocalScale(bone.scale);
  }
}

void RigBuilder::Apply() {
  _applied = true;
  // Recording comes before any constraint runs, so a bone that two constraints share has the same
  // uncorrected pose in both its entries.
  for (Bone& bone : _bones) {
    if (bone.transform)
      bone = {bone.transform, bone.transform->LocalPosition(), bone.transform->LocalScale(),
              bone.transform->LocalRotation()};
  }
  for (const Ref<RigConstraint>& constraint : _constraints) {
    if (constraint && constraint->IsActiveAndEnabled()) constraint->Apply();
  }
}

void RigBuilder::OnEnable() {
  rigs->Add(this);
  Build();
}

void RigBuilder::OnDisable() {
  rigs->Remove(this);
  Restore();
}

}  // namespace engine
