/*
 * Fills in the steps that the base dresser leaves open, with variants for battle, menu and
 * preview. Catalogues in the prefabs configuration turn an item's key into asset references, and
 * an empty answer makes the base log the item and pass over it. In battle, spell guns are created
 * under the weapon root, drawn once and hidden. In the menu, the pet's handle is held by the
 * builder and not by the model, and the scene has to be set before a pet is put on.
 */
#include "game/battle/characters/dressing/wear_item_builders.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/base/find_by.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/hero/player_weapon_type.h"
#include "game/battle/characters/hero/weapons_list.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/prefabs_config.h"
#include "game/effects/spells/spell_gun_list.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/item_kinds.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {
namespace {

/// Has the object drawn once now, so that its first use in a fight costs no upload.
Task<> ShowObjectInCameraForPreloadShadersAndMoveBack(Ref<Transform> object) {
  constexpr float kDistanceFromCamera = 5;
  const Ref<Camera> camera = Camera::Main();
  if (!camera) co_return;
  // Kept in local space, so the object returns to its place under its parent even if the parent
  // moves during the frame.
  const Vector3 place = object->LocalPosition();
  const Ref<Transform> eye = camera->GetTransform();
  // With the camera at (0, 2, 0) looking along (0, 0, 1), the object goes to (0, 2, 5).
  object->SetPosition(eye->Position() + eye->Forward() * kDistanceFromCamera);
  // Moving it back sooner would take it out of view before the frame is drawn.
  co_await WaitForEndOfFrame();
  if (object) object->SetLocalPosition(place);
}

}  // namespace

AssetReferences BaseInventoryWearItemBuilder::GetAssetReferencesForItem(const IItem& item, bool isMenu,
                                                                        bool isUsedAddMesh) const {
  if (InventoryManager::IsWeaponBasic(item.ItemType)) {
    // False asks for the model held in the hand; the preview passes true when the weapon is shown
    // by itself.
    return {_prefabsConfig->WeaponsList->GetAssetReferenceGameObject(item.Key, false)};
  }
  if (InventoryManager::IsPet(item.ItemType)) {
    const auto kind = isMenu ? AllyList::RefType::MenuInventory : AllyList::RefType::InGame;
    return {_prefabsConfig->AllyList->GetAssetReferenceGameObject(item.Key, kind)};
  }
  if (InventoryManager::IsSpellGun(item.ItemType)) {
    if (const auto gun = _prefabsConfig->SpellGunList->GetSpellGunConfigById(item.Key)) {
      return {isUsedAddMesh ? gun->CustomGunRef : gun->DefaultGunRef};
    }
  }
  return {};
}

AssetReferences BaseInventoryWearItemBuilder::GetAssetReferencesForClothItem(const IItem& item,
                                                                             const std::string& characterType) const {
  const auto cloths = _prefabsConfig->ClothsList->GetAssetReferencesGameObjects(item.Key, characterType);
  return {cloths.begin(), cloths.end()};
}

Task<> BaseInventoryWearItemBuilder::WearBasicWeaponAsync(AssetReferences assetRefs, Ref<IPlayerView> targetPlayer,
                                                          Action<WearItems> onLoaded) {
  // WearItem has already refused an empty list, so First has a reference to take.
  co_await AddressablesUtils::SafeAwait(
      targetPlayer->GetPlayerWeaponType()->SetBasicWeapon(targetPlayer, First(assetRefs), onLoaded));
}

Task<> GameInventoryWearItemBuilder::WearSpellGunItemAsync(Ref<SpellGunItem> spellGunItem, AssetReferences assetRefs,
                                                           Ref<IPlayerView> targetPlayer) {
  const Ref<PlayerView> hero = targetPlayer.As<PlayerView>();
  if (!hero) co_return;
  try {
    const auto handle = First(assetRefs).InstantiateAsync(hero->GetPlayerWeaponType()->WeaponRoot());
    // Given to the hero before the wait, so the handle is his whether or not the steps below
    // succeed.
    hero->AddHandle(handle);
    const Ref<SceneObject> gun = co_await AddressablesUtils::SafeAwait(handle);
    // Has to come before SetActive(false) below, as an inactive object would not be drawn.
    co_await ShowObjectInCameraForPreloadShadersAndMoveBack(gun->GetTransform());

    const Ref<Weapon> weapon = gun->GetComponent<Weapon>();
    for (const auto& action : weapon->GetWearItemActions<IPlayerWearItemAction>()) {
      action->OnPlayerEquipWearItem(nullptr, hero);
    }
    gun->SetActive(false);
    hero->AddSpellGunPair(weapon, spellGunItem);
  } catch (const std::exception& error) {
    // Logged and not rethrown, so a gun that fails does not end the task with an error.
    FirebaseAnalyticsWrapper::LogError(
        fmt::format("Failed loading spell gun - {}: {}", spellGunItem ? spellGunItem->Id : "", error.what()));
  }
}

void MenuInventoryWearItemBuilder::UnloadAlly() {
  AllyView = nullptr;
  // The exchange leaves an empty handle behind, so calling this twice does not release the same
  // pet again.
  std::exchange(_allyHandle, {}).Release();
}

Vector3 MenuInventoryWearItemBuilder::GetSceneOffset() const {
  const ProjectedSceneConfig* config = _prefabsConfig->FindProjectedScene(_targetScene->name);
  if (!config) throw NullError(fmt::format("No projected scene is configured as {}", _targetScene->name));
  return config->BackgroundOffset;
}

Task<> MenuInventoryWearItemBuilder::EquipPetAsync(Ref<ItemCharacteristicsContainerElement> petItem,
                                                   AssetReferences assetRefs) {
  // The old pet goes first, even when the new one has no place configured and nothing follows it.
  UnloadAlly();
  const AllyPosition* place = FindBy(_prefabsConfig->AllyPositions, &AllyPosition::Name, petItem->Id);
  if (!place) co_return;
  // A copy, so that nothing points into the configuration's list across the wait below.
  const AllyPosition placement = *place;

  _allyHandle = First(assetRefs).InstantiateAsync();
  const Ref<SceneObject> pet = co_await AddressablesUtils::SafeAwait(_allyHandle);
  if (!pet) co_return;
  AllyView = pet->GetComponent<torvane::AllyView>();
  AllyView->GetAnimator()->SetBool(AnimationTriggerNames::Menu, true);
  AllyView->InstantiateBlobShadowOnAwake = false;
  SceneManager::MoveToScene(pet, _targetScene);
  // The configured position is relative to the scene's background: (1, 0, 2) with an offset of
  // (100, 0, 0) becomes (101, 0, 2).
  pet->GetTransform()->SetPositionAndRotation(placement.Position + GetSceneOffset(),
                                              Quaternion::Euler(placement.EulerAngles));
  pet->GetTransform()->SetLocalScale(placement.Scale);
}

AssetReferences PlayerPreviewWearItemBuilder::GetAssetReferences(const IItem& item) const {
  return GetAssetReferencesForItem(item, true, InventoryManager::UsedAddMech(item.Rarity));
}

AssetReferences PlayerPreviewWearItemBuilder::GetAssetReferencesForItem(const IItem& item, bool,
                                                                        bool isUsedAddMesh) const {
  const AssetReference model = DisplayModel(item, isUsedAddMesh);
  if (!model.IsEmpty()) return {model};
  // Without a display model the ordinary one stands in: a custom gun with an empty
  // CustomMenuCraftGunRef gives its CustomGunRef.
  return MenuInventoryWearItemBuilder::GetAssetReferencesForItem(item, true, isUsedAddMesh);
}

AssetReference PlayerPreviewWearItemBuilder::DisplayModel(const IItem& item, bool isUsedAddMesh) const {
  if (InventoryManager::IsWeaponBasic(item.ItemType)) {
    // The flag picks the model as well as whether it is worn: off gives the display model, on
    // gives the one for the hand.
    return _prefabsConfig->WeaponsList->GetAssetReferenceGameObject(item.Key, !EquipPlayerWeapon);
  }
  if (InventoryManager::IsPet(item.ItemType)) {
    return _prefabsConfig->AllyList->GetAssetReferenceGameObject(item.Key, AllyList::RefType::MenuPreview);
  }
  if (InventoryManager::IsSpellGun(item.ItemType)) {
    if (const auto gun = _prefabsConfig->SpellGunList->GetSpellGunConfigById(item.Key)) {
      return isUsedAddMesh ? gun->CustomMenuCraftGunRef : gun->DefaultMenuCraftGunRef;
    }
  }
  return {};
}

Task<> PlayerPreviewWearItemBuilder::WearBasicWeaponAsync(AssetReferences assetRefs, Ref<IPlayerView> targetPlayer,
                                                          Action<WearItems> onLoaded) {
  // With the flag off nothing is loaded and onLoaded is not called, yet the animator still follows
  // the weapon, because the base picks it from the lookup.
  if (EquipPlayerWeapon) co_await MenuInventoryWearItemBuilder::WearBasicWeaponAsync(assetRefs, targetPlayer, onLoaded);
}

}  // namespace torvane
