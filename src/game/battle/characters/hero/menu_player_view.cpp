/*
 * Keeps the clothes of a hero's model outside battle, grouped by item type, and swaps them one
 * type at a time. Replaced pieces are released as asset instances, while the handles collected
 * through `AddHandle` are held until the view is destroyed. The parts needed for dressing are read
 * together with the view's own fields.
 */
#include "game/battle/characters/hero/menu_player_view.h"

#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/render/cloth.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/core/assets/addressables_utils.h"
#include "game/presentation/characters/rendering/blob_shadow.h"

namespace torvane {

TORVANE_TYPE(MenuPlayerView);

void MenuPlayerView::Describe(Archive& archive) {
  Component::Describe(archive);
  _parts.Describe(archive);
  TORVANE_FIELDS(archive, _animator, _skinnedMeshRenderer);
  TORVANE_OPTIONAL_FIELDS(archive, _blobShadowInfo, LeftLegTransformForBlobShadow, RightLegTransformForBlobShadow);
}

void MenuPlayerView::Awake() {
  if (_blobShadowInfo) _blobShadowInfo->InstantiateBlobShadow(GetTransform());
}

void MenuPlayerView::OnDestroy() { AddressablesUtils::ReleaseHandles(_handlesOnObject); }

void MenuPlayerView::AddNewClothWithReplaceOld(std::string_view itemType, Cloths cloths) {
  // The old pieces go before the new list is stored, so `cloths` must not contain any of them. A
  // piece that is already gone is passed over.
  for (const Ref<WearItem>& old : _playerCloths.GetOr(itemType)) {
    if (old) Assets::ReleaseInstance(old->GetSceneObject());
  }
  _playerCloths.insert_or_assign(itemType, std::move(cloths));
}

void MenuPlayerView::ExecuteActionOnAllCloths(const Action<std::string, Cloths>& action) const {
  // The action runs while the map is being walked, so it should not add or replace clothes itself.
  for (const auto& [itemType, cloths] : _playerCloths) action(itemType, cloths);
}

void MenuPlayerView::ResetCloths() {
  for (const Ref<Cloth>& cloak : PlayerCloaks) {
    // Entries may be empty, for instance after a cloak was destroyed with its clothing.
    if (cloak) cloak->ClearTransformMotion();
  }
}

}  // namespace torvane
