/*
 * Turns the animation type found in an item's characteristics into assets on the hero's model: an
 * animator controller for the main weapon, clips for the spell guns and bone rotations for the
 * attack pose. The type is a plain string that serves as the key into lists carried by the model
 * itself. Controller and clips load through the model's resource handler and are put in by
 * callbacks when they arrive. The controller's load is awaited, while the clips can arrive after
 * the call has returned.
 */
#include "game/battle/characters/dressing/player_animation_builder.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/rig.h"
#include "engine/base/find_by.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/hero/player_weapon_type.h"
#include "game/core/assets/addressables_utils.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/characters/animation/bone_rotator.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

// Each name is also a prefix: "FastSpellAnimation" gives the clips "FastSpellAnimationStart" and
// "FastSpellAnimation", with the speeds "FastSpellAnimationSpeedStart" and
// "FastSpellAnimationSpeed". The controllers have to use the same names.
constexpr std::pair<const char*, const char*> kSpellClipsBySlot[] = {{Names::WeaponFast, "FastSpellAnimation"},
                                                                     {Names::WeaponHeavy, "HeavySpellAnimation"},
                                                                     {Names::WeaponMagic, "MagicSpellAnimation"}};

void FitClip(const Ref<PlayerView>& view, const AssetReferenceT<AnimationClip>& reference, std::string clipName,
             std::string speedParameter, float seconds) {
  const Ref<Animator> animator = view->GetAnimator();
  // Captures copies, because the load can finish after FitClip has returned. The speed is set
  // together with the clip, since it is worked out from that very clip.
  const auto apply = [=](const Shared<AnimationClip>& clip) {
    if (!clip) return;
    animator->OverrideClip(clipName, clip);
    animator->SetFloat(speedParameter, AnimationsList::GetSpeedForTime(*clip, seconds));
  };
  AddressablesUtils::LoadAddressableAsync(reference, GetResourceHandler(view->GameObject()), {animator, apply})
      .Forget();
}

}  // namespace

std::string_view PlayerAnimationBuilder::GetSpellGunAnimationTypeFromItem(const IItem& item) {
  return InventoryManager::UsedAddMech(item.Rarity) ? Names::CustomAnimType : Names::AnimType;
}

std::string PlayerAnimationBuilder::AnimationTypeOf(const IItem& item) const {
  const auto config = _inventoryManager->GetItemConfigByKey(item.Key);
  if (!config) return {};
  const ParametersDataCollection& parameters = *config->Characteristics->MainParams;
  // A custom item without a custom type falls back to its ordinary one; for other items both
  // lookups read the same parameter.
  return parameters.StringOr(GetSpellGunAnimationTypeFromItem(item), parameters.StringOr(Names::AnimType));
}

std::string PlayerAnimationBuilder::GetBasicWeaponAnimType(const WornItemLookup& getBasicWeapon) const {
  Shared<IItem> weapon = getBasicWeapon(Names::WeaponBasic);
  if (!weapon) weapon = _inventoryManager->GetWornItemByType(Names::WeaponBasic);
  if (!weapon) return {};
  const std::string type = AnimationTypeOf(*weapon);
  // Empty is kept for having no weapon at all, which makes the callers change nothing; a weapon
  // without a type gets "anim_default" instead.
  return type.empty() ? DefaultAnimationKey : type;
}

Task<> PlayerAnimationBuilder::SetAnimatorAndAnimations(Ref<IPlayerView> playerView, std::string characterType,
                                                        WornItemLookup getBasicWeapon) {
  const std::string weaponType = GetBasicWeaponAnimType(getBasicWeapon);
  if (weaponType.empty()) co_return;
  const Ref<PlayerWeaponType> holder = playerView->GetPlayerWeaponType();
  auto reference = holder->GetAnimatorRefBasedOnWeapon(weaponType, characterType);
  // A skin with no controller for this weapon type uses its own default one, not another skin's.
  if (reference.IsEmpty()) reference = holder->GetAnimatorRefBasedOnWeapon(DefaultAnimationKey, characterType);

  // Asks for the animator when the load ends, not when it starts. If it or the controller is
  // missing, the rig is left alone too.
  const auto apply = [playerView](const Shared<AnimatorController>& controller) {
    const Ref<Animator> animator = playerView->GetAnimator();
    if (!animator || !controller) return;
    animator->SetController(controller);
    animator->keepStateOnDisable = true;
    if (const Ref<RigBuilder> rig = playerView->RigBuilderComponent()) rig->SetEnabled(true);
  };
  co_await AddressablesUtils::LoadAddressableAsync(reference, GetResourceHandler(playerView->GameObject()),
                                                   {playerView, apply});
}

void PlayerAnimationBuilder::SetSpellAnimations(const Ref<PlayerView>& playerView) const {
  for (const auto& [slot, clipName] : kSpellClipsBySlot) {
    if (const auto gun = _inventoryManager->GetWornItemByType(slot)) SetSpellGunAnimations(playerView, *gun, clipName);
  }
}

void PlayerAnimationBuilder::SetSpellGunAnimations(const Ref<PlayerView>& playerView, const IItem& item,
                                                   const std::string& clipName) const {
  const auto* clips = playerView->AnimationList()->GetAnimationElementByType(AnimationTypeOf(item));
  if (!clips) return;
  const auto parameters = _inventoryManager->GetItemConfigByKey(item.Key)->Characteristics->MainParams;
  // The start clip is fitted to the time before the attack and the main clip to the attack itself,
  // each through its own speed parameter.
  FitClip(playerView, clips->AnimationRefElementStart, clipName + "Start", clipName + "SpeedStart",
          parameters->FloatOr(Names::TimeBeforeAttackMax));
  FitClip(playerView, clips->AnimationRefElement, clipName, clipName + "Speed",
          parameters->FloatOr(Names::TimeAttackMax));
}

void PlayerAnimationBuilder::SetPlayerAttackBoneRotations(const Ref<PlayerView>& playerView) const {
  const std::string type = GetBasicWeaponAnimType();
  if (!type.empty()) ApplyPayerAttackBoneRotations(playerView, type);
}

void PlayerAnimationBuilder::ApplyPayerAttackBoneRotations(const Ref<PlayerView>& playerView,
                                                           std::string_view attackAnimationType) const {
  const Ref<BoneRotator> rotator = playerView->GetComponent<BoneRotator>();
  if (!rotator || !playerView->PlayerAttackBoneRotations) return;
  const auto* pose = FindBy(
      playerView->PlayerAttackBoneRotations->RotationDatas, [](const auto& data) { return data.AnimType; },
      attackAnimationType);
  // Leaves before the clear below, so a type without a pose keeps the rotations set before it.
  if (!pose || pose->TransformNameRotationPairs.empty()) return;
  rotator->RotateBones.clear();
  for (const auto& [boneName, angles] : pose->TransformNameRotationPairs) {
    // Bones that this model lacks are skipped, and the rest keep the order of the list.
    if (const Ref<Transform> bone = playerView->FindBone(boneName)) rotator->RotateBones.push_back({bone, angles});
  }
}

}  // namespace torvane
