/*
 * Loads the hero's main weapon and mounts it in his hand, and looks up animators and spell gun
 * clips by key. `SetBasicWeapon` starts the load and returns its handle, while `MountWhenLoaded`
 * finishes the work once the object arrives. Mounting also takes over the muzzle settings that the
 * getters report, so before that they describe the previous state.
 */
#include "game/battle/characters/hero/player_weapon_type.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/find_by.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/logging/log_facade.h"
#include "game/presentation/characters/rendering/player_view_silhouette.h"

namespace torvane {

TORVANE_TYPE(AnimationsList);
TORVANE_TYPE(PlayerWeaponModuleList);
TORVANE_TYPE(PlayerWeaponType);

void PlayerWeaponModuleList::Describe(Archive& archive) { TORVANE_FIELDS(archive, _playerAnimators); }

PlayerWeaponModuleList::ControllerReference PlayerWeaponModuleList::GetAnimatorController(
    std::string_view weaponTypeKey, const std::string& characterType) const {
  const auto* entry = FindBy(_playerAnimators, &OverridesBySingleString<ControllerReference>::Key, weaponTypeKey);
  // Two steps: the weapon kind picks the entry, then `characterType` picks the variant within it.
  return entry ? entry->GetOverride(characterType) : ControllerReference();
}

void AnimationsList::AnimationElements::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Name, AnimationRefElementStart, AnimationRefElement);
}

void AnimationsList::Describe(Archive& archive) { TORVANE_FIELDS(archive, _animationElements); }

const AnimationsList::AnimationElements* AnimationsList::GetAnimationElementByType(std::string_view type) const {
  return FindBy(_animationElements, &AnimationElements::Name, type);
}

float AnimationsList::GetSpeedForTime(const AnimationClip& clip, float time) {
  // A clip of 1.5 seconds that must fit into 0.5 gets speed 3. Zero or negative time gives 0,
  // which also avoids the division.
  return time > 0 ? clip.length / time : 0;
}

void PlayerWeaponType::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _playerWeaponModuleList, _weaponRoot, _weaponVfxRoot, _useShotVFXDirection, _muzzleOffsetY);
}

PlayerWeaponModuleList::ControllerReference PlayerWeaponType::GetAnimatorRefBasedOnWeapon(
    std::string_view weaponType, const std::string& characterType) const {
  return _playerWeaponModuleList->GetAnimatorController(weaponType, characterType);
}

AssetHandleT<SceneObject> PlayerWeaponType::SetBasicWeapon(const Ref<IPlayerView>& targetPlayer,
                                                           const AssetReference& weaponRef,
                                                           Action<WearItems> onLoaded) {
  const AssetHandleT<SceneObject> handle = weaponRef.InstantiateAsync();
  // The target's object takes the handle before the load ends, so its release does not depend on
  // whether mounting succeeds.
  GetResourceHandler(targetPlayer->GameObject())->AddHandle(handle);
  // Nobody waits for this task. When the method returns, the weapon may not be mounted yet;
  // `onLoaded` is the signal that it has arrived.
  MountWhenLoaded(handle, targetPlayer, std::move(onLoaded)).Forget();
  return handle;
}

// The parameters are taken by value because the coroutine outlives the call that starts it.
// References to the caller's arguments could dangle after the first suspension.
Task<> PlayerWeaponType::MountWhenLoaded(AssetHandleT<SceneObject> handle, Ref<IPlayerView> targetPlayer,
                                         Action<WearItems> onLoaded) {
  const Ref<SceneObject> loaded = co_await AddressablesUtils::SafeAwait(handle);
  const Ref<Weapon> weapon = loaded ? loaded->GetComponent<Weapon>() : nullptr;
  // Covers both a failed load and a loaded object without a `Weapon` component. In either case
  // `onLoaded` is not called.
  if (!weapon) {
    FirebaseAnalyticsWrapper::LogError(fmt::format("Failed loading weapon: {}", handle.OperationException()));
    co_return;
  }
  // The target may have been destroyed during the wait. Then nothing is mounted and `onLoaded`
  // stays silent.
  if (!targetPlayer) co_return;

  // Runs before the weapon is attached and before it becomes current, so the callback must not
  // count on either.
  onLoaded(WearItems{weapon});
  // Only the battle view has a silhouette; other models skip this step.
  if (const auto hero = targetPlayer.As<PlayerView>()) hero->Silhouette->AddWearItemToSilhouette(weapon);
  AttachAtOrigin(*weapon->GetTransform(), _weaponRoot);
  // Replaces the whole list, so earlier weapons are no longer current.
  targetPlayer->SetCurrentWeapons({weapon});
  // A weapon of another kind leaves the muzzle, direction flag and offset as they were.
  if (const auto gun = weapon.As<ShotWeapon>()) {
    _weaponVfxRoot = gun->Muzzle;
    _useShotVFXDirection = gun->UseShotVFXRotationFromMuzzle;
    _muzzleOffsetY = gun->MuzzleOffsetY;
  }
}

}  // namespace torvane
