/*
 * Dresses a model by gathering one load for the costume and for each filled slot, waiting for them
 * together under a time limit, and then choosing the animator. The callbacks given to the
 * constructor say what fills each slot and hear what was put on. Armour and costumes are
 * instantiated here, while subclasses supply the asset references and deal with weapons, spell
 * guns and pets. The model may vanish during a wait, so it is checked again before it is used.
 */
#include "game/battle/characters/dressing/player_wear_items_builder_base.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/battle/characters/dressing/player_animation_builder.h"
#include "game/battle/characters/hero/i_player_view.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/prefabs_config.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/item_kinds.h"
#include "game/inventory/items/serializable_item.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/inventory/skins/character_skins_config.h"
#include "game/inventory/skins/serializable_character_skin.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

constexpr const char* kItemTypes[] = {Names::EquipFoot,  Names::EquipHand,   Names::EquipTorso,
                                      Names::EquipHead,  Names::Pet,         Names::WeaponBasic,
                                      Names::WeaponFast, Names::WeaponHeavy, Names::WeaponMagic};
// Not a slot but a label: it names the costume's group of loads, and its pieces are reported under
// it.
constexpr char kCostumeType[] = "CHARACTER SKIN";
constexpr float kLoadTimeOut = 10;

}  // namespace

Task<bool> PlayerWearItemsBuilderBase::TryLoadAllItemsAsync(Ref<IPlayerView> playerView,
                                                            Action<float> onLoadingPercents, std::string characterSkin,
                                                            std::optional<bool> useCharacterSkin) {
  // Settled once before the loads begin, so costume, armour and animator agree on one skin even if
  // another is selected meanwhile.
  characterSkin = ValidateCharacterSkin(characterSkin);
  const bool inCostume = UseCharacterSkin(useCharacterSkin);
  std::vector<AddressablesUtils::TaskGroup> groups;
  if (inCostume && SerializableCharacterSkin::IsNotDefaultCharacterSkin(characterSkin)) {
    groups.push_back({kCostumeType, {WearCostume(playerView, characterSkin)}});
  }
  for (const char* type : kItemTypes) {
    // A costume replaces the armour slots only; weapons and the pet are still loaded.
    if (inCostume && InventoryManager::IsEquipSet(type)) continue;
    if (const Shared<IItem> item = ItemInSlot(type)) {
      groups.push_back({item->Key, {WearItem(item, playerView, true, ReportAs(type), characterSkin)}});
    }
  }

  const auto [log, failures] = co_await AddressablesUtils::WaitTaskTypesWithCTSAsync(
      std::move(groups), kLoadTimeOut, "PLAYER LOAD ITEMS", onLoadingPercents);
  FirebaseAnalyticsWrapper::Log(log);
  if (!failures.empty()) FirebaseAnalyticsWrapper::LogWarning(failures);

  // Asked after each wait, since the model can be destroyed during either.
  const auto isAnimated = [&] { return playerView && playerView->GetAnimator(); };
  if (!isAnimated()) co_return false;
  co_await _playerAnimationBuilder->SetAnimatorAndAnimations(playerView, characterSkin,
                                                             _playerBuildCallbacks.GetItemType);
  if (!isAnimated()) co_return false;
  playerView->GetAnimator()->SetEnabled(true);
  // The result speaks for the items and not for the controller, whose load is not among the
  // groups.
  co_return failures.empty();
}

Task<> PlayerWearItemsBuilderBase::WearItem(Shared<IItem> item, Ref<IPlayerView> targetPlayer, bool isMenu,
                                            Action<WearItems> onLoaded, std::string characterSkin) {
  const std::string type = item->ItemType;
  const bool isArmour = InventoryManager::IsEquipSet(type);
  const AssetReferences references =
      isArmour ? GetAssetReferencesForClothItem(*item, ValidateCharacterSkin(characterSkin))
               : GetAssetReferencesForItem(*item, isMenu, InventoryManager::UsedAddMech(item->Rarity));

  // One empty reference among several refuses the whole item, so a set with a gap in it is not put
  // on in part.
  if (!targetPlayer || references.empty() || std::ranges::any_of(references, &AssetReference::IsEmpty)) {
    LogError("{} Can't find prefab for item:{}", LogPrefix, item->Key);
  } else if (isArmour) {
    co_await WearArmorItem(item, targetPlayer, onLoaded, characterSkin);
  } else if (InventoryManager::IsWeaponBasic(type)) {
    co_await WearBasicWeaponAsync(references, targetPlayer, onLoaded);
  } else if (InventoryManager::IsSpellGun(type)) {
    const auto config = _inventoryManager->GetItemConfigByKey(item->Key);
    co_await WearSpellGunItemAsync(config.As<SpellGunItem>(), references, targetPlayer);
  } else if (InventoryManager::IsPet(type)) {
    co_await EquipPetAsync(_inventoryManager->GetItemConfigByKey(item->Key), references);
  }
}

Task<> PlayerWearItemsBuilderBase::WearArmorItem(Shared<IItem> item, Ref<IPlayerView> targetPlayer,
                                                 Action<WearItems> onLoaded, std::string characterSkin) {
  co_await WearClothImplementation(
      targetPlayer, GetAssetReferencesForClothItem(*item, ValidateCharacterSkin(characterSkin)), onLoaded);
}

Task<> PlayerWearItemsBuilderBase::WearClothImplementation(Ref<IPlayerView> targetPlayer, AssetReferences references,
                                                           Action<WearItems> onLoaded) {
  std::vector<AssetHandleT<SceneObject>> handles;
  for (const AssetReference& reference : references) {
    // All the pieces start loading before the first wait, so they load side by side and not one
    // after another. The model must still exist here, as its resource handler is looked up at
    // once.
    handles.push_back(reference.InstantiateAsync());
    GetResourceHandler(targetPlayer->GameObject())->AddHandle(handles.back());
  }
  for (const AssetHandle& handle : handles) co_await AddressablesUtils::SafeAwait(handle);
  if (!targetPlayer) {
    // A model that went while these were loading could not release them.
    AddressablesUtils::ReleaseHandles(handles);
    co_return;
  }

  WearItems items;
  for (const AssetHandleT<SceneObject>& handle : handles) {
    const Ref<SceneObject> loaded = handle.Result();
    // The type is qualified because WearItem alone names the method inside this class. Pieces that
    // failed or carry no such component are dropped.
    if (const auto item = loaded ? loaded->GetComponent<torvane::WearItem>() : nullptr) items.push_back(item);
  }
  // The listener hears once for the whole set, before any cloth is applied to the model, and gets
  // an empty list if nothing came.
  onLoaded(items);
  for (const auto& item : items) {
    if (const auto cloth = item.As<WearCloth>()) cloth->ApplyCloth(targetPlayer);
  }
}

Task<> PlayerWearItemsBuilderBase::WearCostume(Ref<IPlayerView> targetPlayer, std::string characterSkin) {
  const auto* costume = _prefabsConfig->CharacterSkins->GetCharacterSkin(characterSkin);
  if (!costume) throw NullError(fmt::format("The skin {} has no costume", characterSkin));
  co_await WearClothImplementation(targetPlayer, {costume->begin(), costume->end()}, ReportAs(kCostumeType));
}

std::string PlayerWearItemsBuilderBase::ValidateCharacterSkin(const std::string& characterSkin) const {
  return characterSkin.empty() ? _characterSkinManager->SelectedCharacterSkinKey() : characterSkin;
}

bool PlayerWearItemsBuilderBase::UseCharacterSkin(std::optional<bool> useCharacterSkin) const {
  // The caller's choice wins; otherwise the selected skin must both ask for its costume and have
  // one. A skin without an entry gives false quietly, while an entry with no parts gives false and
  // a log message.
  if (useCharacterSkin) return *useCharacterSkin;
  const Shared<SerializableCharacterSkin> skin = _characterSkinManager->SelectedCharacterSkin();
  if (!skin || !skin->UseCharacterSkin()) return false;
  const auto* costume = _prefabsConfig->CharacterSkins->GetCharacterSkin(skin->Key);
  if (costume && costume->empty()) {
    LogError("{} Can't find skins for {} in {}", LogPrefix, skin->Key, _prefabsConfig->CharacterSkins->Name());
  }
  return costume && !costume->empty();
}

Shared<IItem> PlayerWearItemsBuilderBase::ItemInSlot(const std::string& itemType) const {
  const Shared<IItem> worn = _playerBuildCallbacks.GetItemType(itemType);
  if (worn || !InventoryManager::IsEquipSet(itemType)) return worn;
  // Only armour gets this far: an empty weapon or pet slot has returned null above, and the loader
  // skips it. For a type "X" the key is "DefaultX", which the cloth catalogue has to know.
  return New<SerializableItem>("Default" + itemType, 0, itemType);
}

// Binds the type to the two-argument callback, so the loading code passes only the items; a
// costume arrives as report(items, "CHARACTER SKIN").
Action<WearItems> PlayerWearItemsBuilderBase::ReportAs(std::string itemType) {
  // It does not end with the builder: an item that outlasts the time-out is still reported.
  return {kNoOwner, [report = _playerBuildCallbacks.OnLoadedItemType,
                     itemType = std::move(itemType)](const WearItems& items) { report(items, itemType); }};
}

}  // namespace torvane
