/*
 * Reads the parts that a hero's prefab supplies for dressing, and looks up bones by name in the
 * list that a view exposes through `Bones()`.
 */
#include "game/battle/characters/hero/i_player_view.h"

#include "engine/animation/rig.h"
#include "engine/base/find_by.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/hero/player_weapon_type.h"
#include "game/battle/characters/wear/cloak_arm_watcher.h"

namespace torvane {

void BoneNamePair::Describe(Archive& archive) { TORVANE_FIELDS(archive, BoneName, Bone); }

Ref<Transform> IPlayerView::FindBone(std::string_view name) const {
  const BoneNamePair* pair = FindBy(Bones(), &BoneNamePair::BoneName, name);
  // An empty result can also come from a listed pair whose `Bone` is not set.
  return pair ? pair->Bone : nullptr;
}

void PlayerModelParts::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, playerWeaponType, cloakParent, bones);
  // A prefab may lack these, so users of their getters must be ready for empty ones.
  TORVANE_OPTIONAL_FIELDS(archive, rigBuilder, skeletonView, clothCapsuleColliders);
}

}  // namespace torvane
