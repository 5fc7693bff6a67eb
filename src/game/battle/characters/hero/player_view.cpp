/*
 * Holds what the hero's body needs across rooms: its default scale and area mask, his spell guns,
 * and three animation influences that are switched on and off. `Awake` records the defaults before
 * anything changes them. The influences share one path: a public `SetActive` method calls
 * `Switch`, whose `TweenActivation` reports a weight to the matching setter.
 */
#include "game/battle/characters/hero/player_view.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/hero/player_weapon_type.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/core/assets/addressables_utils.h"
#include "game/inventory/items/item_kinds.h"
#include "game/presentation/characters/animation/bone_rotator.h"
#include "game/presentation/characters/animation/ik_solver.h"
#include "game/presentation/characters/animation/tween_activation.h"
#include "game/presentation/characters/rendering/blob_shadow.h"
#include "game/presentation/characters/rendering/player_view_silhouette.h"

namespace torvane {

TORVANE_TYPE(PlayerView);

void PlayerView::Describe(Archive& archive) {
  CharacterView::Describe(archive);
  _parts.Describe(archive);
  TORVANE_FIELDS(archive, _heightForHPBar, Silhouette, _animationList, PlayerAttackBoneRotations);
  // Both are optional, which is why the weight setters below check them first.
  TORVANE_OPTIONAL_FIELDS(archive, _footIkLocker, _attackBoneRotator);
}

void PlayerView::Awake() {
  CharacterView::Awake();
  if (_blobShadowInfo) _blobShadowInfo->InstantiateBlobShadow(GetTransform());
  // The renderer is taken as it is now. One given later through `SetSkinnedMeshRenderer` does not
  // enter this list by itself.
  MeshRenderersToCombine.push_back(_skinnedMeshRenderer);
  _defaultAreaMask = _navMeshAgent->areaMask;
  // Kept so that `SetDefaultLocalScale` can undo later scaling when the view is used for another
  // room.
  _defaultScale = GetTransform()->LocalScale();
}

void PlayerView::OnDestroy() {
  CharacterView::OnDestroy();
  AddressablesUtils::ReleaseHandles(_handlesOnObject);
  // The merged renderer is destroyed here along with the view.
  Destroy(PlayerCombinedData);
}

void PlayerView::SetDefaultLocalScale() { GetTransform()->SetLocalScale(_defaultScale); }

void PlayerView::AddSpellGunPair(const Ref<Weapon>& spellGun, const Ref<SpellGunItem>& key) {
  _spellGuns.Add(key, spellGun);
  // The silhouette has to learn of each weapon the hero carries, just as it does of the main one
  // in `PlayerWeaponType`.
  Silhouette->AddWearItemToSilhouette(spellGun);
}

// Walks all pairs, because the map is keyed by item and not by id. Pairs whose item is gone are
// skipped.
Ref<Weapon> PlayerView::GetSpellGun(std::string_view spellGun) const {
  for (const auto& [item, weapon] : _spellGuns) {
    if (item && item->Id == spellGun) return weapon;
  }
  return nullptr;
}

void PlayerView::SetActiveTopAnimatorLayer(bool active) {
  Switch(_topLayerSwitch, active, &PlayerView::SetTopLayerWeight);
}

void PlayerView::SetActiveFootLocker(bool active) {
  Switch(_footLockerSwitch, active, &PlayerView::SetFootLockerWeight);
}

void PlayerView::SetActiveAttackBoneRotator(bool active) {
  Switch(_boneRotatorSwitch, active, &PlayerView::SetAttackBoneRotatorWeight);
}

void PlayerView::Switch(Shared<TweenActivation>& activation, bool active, void (PlayerView::*applyWeight)(float)) {
  // Made at the first use and kept afterwards. The setter is bound only then, so a given
  // `activation` must always come with the same `applyWeight`; another one passed later would be
  // ignored.
  if (!activation) activation = New<TweenActivation>(Action<float>(this, applyWeight));
  activation->SetActive(active);
}

void PlayerView::SetTopLayerWeight(float weight) {
  // The layer is found by name each time, so no index is kept that could go stale with another
  // animator controller.
  _animator->SetLayerWeight(_animator->GetLayerIndex(AnimationTriggerNames::TopLayer), weight);
}

void PlayerView::SetFootLockerWeight(float weight) {
  if (_footIkLocker) _footIkLocker->SetLerpValue(weight);
}

void PlayerView::SetAttackBoneRotatorWeight(float weight) {
  if (_attackBoneRotator) _attackBoneRotator->BlendMode = weight;
}

}  // namespace torvane
