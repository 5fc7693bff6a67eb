/*
 * Copies the pose of five bones of the wearer's skeleton onto five transforms of the cloak in each
 * fixed step. The skeleton is looked for among the parents until it is found, and is then kept;
 * finding it also hands its colliders to the cloak's spring bones.
 */
#include "game/battle/characters/wear/cloak_arm_watcher.h"

#include "engine/physics/collider.h"
#include "engine/render/cloth.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/hero/i_player_view.h"

namespace torvane {
namespace {

void CopyPose(const Transform& from, Transform& to) { to.SetPositionAndRotation(from.Position(), from.Rotation()); }

}  // namespace

TORVANE_TYPE(CloakArmWatcher);
TORVANE_TYPE(PersonSkeletonView);

void PersonSkeletonView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, LeftShoulder, MiddleShoulder, RightShoulder, LeftArm, RightArm, CloakBonesColliders);
}

void CloakArmWatcher::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _leftArm, _middleSpine, _leftShoulder, _rightShoulder, _rightArm);
}

void CloakArmWatcher::FixedUpdate() {
  if (!_playerSkeletonView && !FindSkeleton()) return;
  const PersonSkeletonView& skeleton = *_playerSkeletonView;
  CopyPose(*skeleton.LeftShoulder, *_leftShoulder);
  CopyPose(*skeleton.RightShoulder, *_rightShoulder);
  CopyPose(*skeleton.LeftArm, *_leftArm);
  CopyPose(*skeleton.RightArm, *_rightArm);
  CopyPose(*skeleton.MiddleShoulder, *_middleSpine);
}

// Nothing is stored until a wearer with a skeleton view turns up, so a cloak that has none yet
// tries again in the next step.
bool CloakArmWatcher::FindSkeleton() {
  const Ref<IPlayerView> wearer = GetComponentInParent<IPlayerView>();
  if (!wearer || !wearer->SkeletonView()) return false;
  _playerSkeletonView = wearer->SkeletonView();
  // This runs once, as `FixedUpdate` stops calling here when the skeleton is known.
  for (const Ref<SpringBone>& bone : GetComponents<SpringBone>())
    bone->colliders = _playerSkeletonView->CloakBonesColliders;
  return true;
}

}  // namespace torvane
