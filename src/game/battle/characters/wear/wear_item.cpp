/*
 * Dresses a character in an item and passes the item's life events on to its actions. `ApplyCloth`
 * adds the cloth to the battle hero's silhouette, then leaves the placing to the cloth's actions,
 * or binds the mesh to the body's bones if there are none. Each event reaches only those actions
 * that implement its interface. In battle, the bound renderers are also listed on the hero for
 * combining.
 */
#include "game/battle/characters/wear/wear_item.h"

#include "engine/base/log.h"
#include "engine/render/lod_group.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/presentation/characters/rendering/player_view_silhouette.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {
namespace {

// The whole bone list comes from the body, so the cloth's mesh must be weighted for the same bones
// in the same order.
void SkinTo(SkinnedMeshRenderer& cloth, const SkinnedMeshRenderer& body) {
  cloth.bones = body.bones;
  cloth.rootBone = body.rootBone;
}

}  // namespace

TORVANE_TYPE(ShotWeapon);
TORVANE_TYPE(Weapon);
TORVANE_TYPE(WearCloth);
TORVANE_TYPE(WearItem);

void AttachAtOrigin(Transform& transform, const Ref<Transform>& parent) {
  transform.SetParent(parent, false);
  transform.SetLocalPosition(Vector3::Zero);
  transform.SetLocalRotation(Quaternion::Identity);
  transform.SetLocalScale(Vector3::One);
}

// With the local scale at one, the lossy scale is what the parents contribute, and dividing by it
// gives the local scale wanted. Under a parent scaled by 2, a wanted 1 gives 0.5. An axis that
// inherits 0 gets 1 instead of a division by zero. The result holds for the current parent only,
// so set the parent first.
void SetWorldScale(Transform& transform, Vector3 scale) {
  transform.SetLocalScale(Vector3::One);
  const Vector3 inherited = transform.LossyScale();
  const auto ratio = [](float wanted, float given) { return given == 0 ? 1 : wanted / given; };
  transform.SetLocalScale({ratio(scale.x, inherited.x), ratio(scale.y, inherited.y), ratio(scale.z, inherited.z)});
}

void SilhouetteRenderersInfo::Describe(Archive& archive) {
  TORVANE_OPTIONAL_FIELDS(archive, DefaultRenderers, SilhouetteRenderers);
}

void WearItem::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, SilhouetteInfo, CraftMenuParentForRotation, _playerWearItemActions);
}

void WearItem::OnEnable() {
  for (const auto& action : GetWearItemActions<IPlayerWearItemEnableActions>()) action->OnItemEnabled();
}

void WearItem::OnDisable() {
  for (const auto& action : GetWearItemActions<IPlayerWearItemEnableActions>()) action->OnItemDisabled();
}

void WearItem::Start() {
  // The first frame is announced through the destroy interface, so an action that has only the
  // enable interface does not hear of it.
  for (const auto& action : GetWearItemActions<IPlayerWearItemDestroyActions>()) action->OnItemFirstFrame();
}

void WearItem::OnDestroy() {
  for (const auto& action : GetWearItemActions<IPlayerWearItemDestroyActions>()) action->OnItemDestroyed();
}

void WearItem::SetWeaponCenterToMeshAndAssignToCraftParent() {
  std::vector<Ref<MeshRenderer>> meshes = GetComponentsInChildren<MeshRenderer>();
  std::erase_if(meshes, [](const Ref<MeshRenderer>& mesh) { return !mesh->Enabled(); });
  // Disabled renderers do not count: three meshes with one enabled will do, while none or two
  // enabled log an error and leave the earlier parent in place.
  if (meshes.size() != 1) return LogError("Can't find active unique mesh render for : {}", Name());
  CraftMenuParentForRotation = meshes.front()->GetTransform();
}

void WearCloth::Describe(Archive& archive) {
  WearItem::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, SkinnedMeshRenderer, LodGroup);
}

void WearCloth::ApplyCloth(const Ref<IPlayerView>& targetPlayer) {
  if (!targetPlayer) return;
  if (const auto hero = targetPlayer.As<PlayerView>()) hero->Silhouette->AddWearItemToSilhouette(this);
  const auto actions = GetWearItemActions<IPlayerWearItemAction>();
  // One equip action is enough to turn the plain dressing off, even one that does nothing when
  // equipped. An action that still wants the skinning has to call it itself, as
  // `HidePlayerHeadAction` does.
  if (actions.empty()) UpdateSkinnedMeshToPlayerWithCloth(targetPlayer, this);
  for (const auto& action : actions) action->OnPlayerEquipWearItem(this, targetPlayer);
}

void WearCloth::UpdateSkinnedMeshToPlayerWithCloth(const Ref<IPlayerView>& targetPlayer,
                                                   const Ref<WearCloth>& wearCloth) {
  if (!targetPlayer || !wearCloth) return;
  const Ref<Transform> wearer = targetPlayer->GameObject()->GetTransform();
  // The object is off while its parent and scale change. It is switched on afterwards even if it
  // was off before.
  wearCloth->GetSceneObject()->SetActive(false);
  AttachAtOrigin(*wearCloth->GetTransform(), wearer);
  SetWorldScale(*wearCloth->GetTransform(), wearer->LocalScale());
  wearCloth->GetSceneObject()->SetActive(true);

  const auto body = targetPlayer->GetSkinnedMeshRenderer();
  const auto hero = targetPlayer.As<PlayerView>();
  // This renderer is needed even where the cloth has a LOD group, since it is bound before the
  // group is looked at.
  SkinTo(*wearCloth->SkinnedMeshRenderer, *body);
  if (!wearCloth->LodGroup) {
    if (hero) hero->MeshRenderersToCombine.push_back(wearCloth->SkinnedMeshRenderer);
    return;
  }
  for (const std::vector<Ref<Renderer>>& level : wearCloth->LodGroup->levels) {
    for (const Ref<Renderer>& renderer : level) {
      const auto skinned = renderer.As<engine::SkinnedMeshRenderer>();
      if (!skinned) continue;
      // Every skinned level gets the bones, as any of them may be the one drawn. Only those of the
      // normal look are listed for combining, which keeps the silhouette's renderers separate.
      SkinTo(*skinned, *body);
      if (hero && wearCloth->SilhouetteInfo.IsDefaultRenderer(renderer))
        hero->MeshRenderersToCombine.push_back(skinned);
    }
  }
}

void Weapon::Describe(Archive& archive) {
  WearItem::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, SubVFX, SwitchVFX);
}

void ShotWeapon::Describe(Archive& archive) {
  Weapon::Describe(archive);
  TORVANE_FIELDS(archive, Muzzle, UseShotVFXRotationFromMuzzle, MuzzleOffsetY);
}

}  // namespace torvane
