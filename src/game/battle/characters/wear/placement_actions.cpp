/*
 * Places worn items on the hero by other means than binding their mesh to his skeleton: parts are
 * hung on bones, trail behind bones, or move with the parent of his mesh. Bones are found by name
 * through the player view when the item is put on. Parts that are moved onto the skeleton leave
 * the item's own hierarchy, so the actions that move them also destroy them.
 * `HidePlayerHeadAction` differs, as it uses the plain skinning and then takes the hero's own head
 * mesh away.
 */
#include "game/battle/characters/wear/placement_actions.h"

#include "engine/base/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/hero/menu_player_view.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/core/ecs/base_scheduler.h"

namespace torvane {

TORVANE_TYPE(AbilityVFXWearItemAction);
TORVANE_TYPE(AttachObjectToPlayerBone);
TORVANE_TYPE(AttachToBonesClothAction);
TORVANE_TYPE(FollowPlayerBonesAction);
TORVANE_TYPE(HidePlayerHeadAction);
TORVANE_TYPE(SetPlayerAsParentAction);

void AbilityVFXWearItemAction::Describe(Archive& archive) { TORVANE_OPTIONAL_FIELDS(archive, _vfxGo); }

void AbilityVFXWearItemAction::SetActiveVfx(bool isActive) {
  if (_vfxGo) _vfxGo->SetActive(isActive);
}

void AttachObjectToPlayerBone::Describe(Archive& archive) { TORVANE_FIELDS(archive, _attachObject, _playerBone); }

void AttachObjectToPlayerBone::OnPlayerEquipWearItem(const Ref<WearCloth>&, const Ref<IPlayerView>& playerView) {
  if (!_attachObject) return;
  // With no such bone the part stays where it was in the item. On a bone, its local scale becomes
  // one, so it takes on the scale of the bone.
  if (const Ref<Transform> bone = playerView->FindBone(_playerBone)) AttachAtOrigin(*_attachObject, bone);
}

// The part may hang under the hero's bone by now, where the end of the item would not remove it.
void AttachObjectToPlayerBone::OnItemDestroyed() {
  if (_attachObject) Destroy(_attachObject->GetSceneObject());
}

void AttachToBonesClothAction::Describe(Archive& archive) { TORVANE_FIELDS(archive, _targetBones); }

void AttachToBonesClothAction::OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) {
  const Ref<Transform> wearer = playerView->GameObject()->GetTransform();
  // The size is set while the parts are still children of the cloth, so that they have the
  // wearer's scale when they move to the bones. The call at the end of this method puts the
  // cloth's own local scale back to one.
  SetWorldScale(*cloth->GetTransform(), wearer->LocalScale());
  for (const auto& [boneName, part] : _targetBones) {
    const Ref<Transform> bone = playerView->FindBone(boneName);
    if (!bone) {
      LogError("Cloth: can't find on player bone: {}", boneName);
      // A missing bone costs only its own part, which stays on the cloth; the others are still
      // hung.
      continue;
    }
    part->SetParent(bone);
    part->SetLocalRotation(Quaternion::Identity);
    part->SetLocalPosition(Vector3::Zero);
  }
  AttachAtOrigin(*cloth->GetTransform(), wearer);
}

void AttachToBonesClothAction::SetActiveGOs(bool isActive) {
  // `Bone` in a pair is the item's part that was hung on the hero's bone, not that bone itself, so
  // switching or destroying it leaves the skeleton alone.
  for (const BoneNamePair& pair : _targetBones) {
    if (pair.Bone) pair.Bone->GetSceneObject()->SetActive(isActive);
  }
}

void AttachToBonesClothAction::OnItemDestroyed() {
  for (const BoneNamePair& pair : _targetBones) {
    if (pair.Bone) Destroy(pair.Bone->GetSceneObject());
  }
}

void FollowPlayerBonesAction::FollowPlayerBone::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Transform, Weight, PlayerBoneName);
}

void FollowPlayerBonesAction::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _itemUpdateScheduler, _playerRootParentBone, _followPlayerBones);
}

void FollowPlayerBonesAction::OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) {
  // Outside the battle no bones are gathered, and `OnLateUpdate` then finds nothing to follow.
  if (!playerView.Is<PlayerView>()) return;
  for (const FollowPlayerBone& follower : _followPlayerBones) {
    if (const Ref<Transform> bone = playerView->FindBone(follower.PlayerBoneName)) {
      // Parts that follow the same bone share one entry. A name without a bone gets no entry, and
      // its part is skipped in `OnLateUpdate`.
      _playerBones.try_emplace(follower.PlayerBoneName, bone);
    }
  }
  const Ref<Transform> parent = playerView->FindBone(_playerRootParentBone);
  // The cloth is empty for a spell gun, which therefore is not parented here.
  if (cloth && parent) cloth->GetTransform()->SetParent(parent);
}

// Enabling and disabling must stay a pair, or the scheduler would go on holding an item that is
// switched off.
void FollowPlayerBonesAction::OnItemEnabled() { _itemUpdateScheduler->AddUpdatable(Ref<ILateUpdate>(this)); }

void FollowPlayerBonesAction::OnItemDisabled() { _itemUpdateScheduler->RemoveUpdatable(Ref<ILateUpdate>(this)); }

void FollowPlayerBonesAction::OnLateUpdate(float, float) {
  for (const auto& [part, weight, boneName] : _followPlayerBones) {
    if (const Ref<Transform> bone = _playerBones.GetOr(boneName)) {
      // The weight applies to each call: at 0.25, a gap of 1 shrinks to 0.75 and then to 0.5625. A
      // weight of 1 puts the part on the bone at once, and 0 leaves it in place. Rotation is not
      // touched.
      part->SetPosition(Vector3::Lerp(part->Position(), bone->Position(), weight));
    }
  }
}

void HidePlayerHeadAction::OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) {
  WearCloth::UpdateSkinnedMeshToPlayerWithCloth(playerView, cloth);
  const Ref<SkinnedMeshRenderer> head = playerView->GetSkinnedMeshRenderer();
  // This stays empty in battle, so `OnItemDisabled` brings the head back only in the menu.
  _menuPlayer = playerView.As<MenuPlayerView>();
  // Taken off the list, the head is not merged with the other renderers; hiding its object alone
  // would leave it listed.
  if (const auto hero = playerView.As<PlayerView>()) RemoveFirst(hero->MeshRenderersToCombine, head);
  head->GetSceneObject()->SetActive(false);
}

void HidePlayerHeadAction::OnItemDisabled() {
  if (!_menuPlayer) return;
  if (const auto head = _menuPlayer->GetSkinnedMeshRenderer()) head->GetSceneObject()->SetActive(true);
}

void SetPlayerAsParentAction::OnPlayerEquipWearItem(const Ref<WearCloth>& cloth, const Ref<IPlayerView>& playerView) {
  cloth->GetSceneObject()->SetActive(false);
  // The parent is that of the hero's mesh, so the item becomes a sibling of the mesh. Attaching
  // has to come before scaling: it resets the local scale, and the scale to make up for is that of
  // the new parent.
  AttachAtOrigin(*cloth->GetTransform(), playerView->GetSkinnedMeshRenderer()->GetTransform()->Parent());
  SetWorldScale(*cloth->GetTransform(), playerView->GameObject()->GetTransform()->LocalScale());
  cloth->GetSceneObject()->SetActive(true);
}

}  // namespace torvane
