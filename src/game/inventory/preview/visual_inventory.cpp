/*
 * Keeps the inventory hero in step with what the player wears and lets him show off new pieces.
 * Events from the inventory and the skin manager lead either to a full rebuild or to the loading
 * of a single item onto the present `View`. The type of the last item put on waits in
 * `_lastEquipItemType` until the item screen closes, and the animation for it then waits until
 * `_loadingAnyPlayerItem` is false. The pet belongs to the builder rather than to `View`, so
 * unloading, animators and shadows handle it separately.
 */
#include "game/inventory/preview/visual_inventory.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "engine/scene/scene.h"
#include "game/battle/characters/dressing/player_animation_builder.h"
#include "game/battle/characters/hero/menu_player_view.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/inventory/skins/serializable_character_skin.h"
#include "game/presentation/characters/animation/random_animations_trigger.h"
#include "game/presentation/characters/rendering/blob_shadow.h"
#include "game/presentation/environment/light_presets.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

/// An item type's place here is its "NewItemType".
constexpr std::string_view kEquipAnimations[] = {Names::EquipHead, Names::EquipTorso, Names::EquipHand,
                                                 Names::EquipFoot, Names::WeaponBasic};
constexpr char kPetSelectTrigger[] = "OnSelect";
constexpr float kShowOffSeconds = 3;

}  // namespace

void VisualInventory::OnInjected() {
  // This comes first because it creates `_playerBuilder`, which the handlers subscribed below rely
  // on.
  ProjectedPlayerVisual::OnInjected();
  _inventoryManager->OnPutOnItem.Subscribe(this, &VisualInventory::OnWearPickedItemWore);
  _screenManager->OnScreenClose.Subscribe(this, &VisualInventory::OnScreenClosed);
  _characterSkinManager->OnSkinChanged.Subscribe(this, &VisualInventory::RebuildPlayer);
  _characterSkinManager->OnSelectedUseCharacterSkinChanged.Subscribe(this, &VisualInventory::RebuildPlayer);
}

Shared<MenuInventoryWearItemBuilder> VisualInventory::GetPlayerBuilder() {
  // The lookup asks the inventory at the time of the call, so a rebuild dresses him in what is
  // worn then, not in what was worn when the builder was made.
  return _diContainer->Create<MenuInventoryWearItemBuilder>(DressingCallbacks(
      {this, [this](const std::string& type) { return _inventoryManager->GetWornItemByType(type); }}));
}

void VisualInventory::UnloadPlayer() {
  ProjectedPlayerVisual::UnloadPlayer();
  _playerBuilder->UnloadAlly();
}

Task<> VisualInventory::RebuildPlayerAsync() {
  UnloadPlayer();
  // Without a scene the old hero is merely dropped. With one, the empty arguments make the load
  // take its skin from `GetCharacterSkinData`.
  if (ProjectedScene) co_await TryLoadPersAsync();
}

void VisualInventory::ActivateRenderTextureAndCharactersAnimations(bool isRealtime) {
  ProjectedPlayerVisual::ActivateRenderTextureAndCharactersAnimations(isRealtime);
  if (!ProjectedScene) return;
  // The lighting preset goes to whichever scene is active, so this has to come before it.
  SceneManager::SetActiveScene(ProjectedScene);
  if (isRealtime) ApplyInventoryLightning();
}

void VisualInventory::ActivateCharactersAnimators(bool isRealtime) {
  ProjectedPlayerVisual::ActivateCharactersAnimators(isRealtime);
  if (const Ref<AllyView> pet = _playerBuilder->AllyView) pet->GetAnimator()->SetEnabled(isRealtime);
}

void VisualInventory::ApplyInventoryLightning() const {
  _lightPresetsConfig->GetDefaultLightPreset().EnvironmentLightPreset.ApplyToCurrentScene();
}

void VisualInventory::UpdateProjectedShadows() {
  // Shadows are blobs here, and the hero brings his own.
  const Ref<AllyView> pet = _playerBuilder->AllyView;
  if (pet && pet->GetBlobShadowInfo()) pet->GetBlobShadowInfo()->InstantiateBlobShadow(pet->GetTransform());
}

Task<> VisualInventory::OnWearPickedItemWore(Shared<SerializableItem> item) {
  // Without a character there is nobody to dress: the next one is loaded in what is worn by then.
  if (!item || !View) co_return;
  // While the skin's costume is worn, a piece of the equip set changes nothing on him. Leaving
  // before the type is stored also means that he will not show it off later.
  if (InventoryManager::IsEquipSet(item->ItemType) && GetCharacterSkinData().second) co_return;
  // Stored before the load starts, so that closing the item screen halfway through still finds it.
  _lastEquipItemType = _inventoryManager->GetItemType(item->Key);
  {
    _loadingAnyPlayerItem = true;
    // Clears the flag on the early return and on an exception too. If it stayed set,
    // `ApplyNewEquipAnimationTrigger` would wait forever.
    const ScopeGuard loaded([this] { _loadingAnyPlayerItem = false; });
    const Action<WearItems> replaceOld(View, [view = View, type = item->ItemType](const WearItems& cloths) {
      view->AddNewClothWithReplaceOld(type, cloths);
    });
    co_await _playerBuilder->WearItem(item, View, true, replaceOld);
    // The hero may have been unloaded during the wait. There is then nobody to animate, and
    // `OnAfterLoadNewCloths` is not raised.
    if (!View) co_return;
    co_await _playerAnimationBuilder->SetAnimatorAndAnimations(View, _characterSkinManager->SelectedCharacterSkinKey());
  }
  // The guard's scope has ended, so listeners run with the loading flag already cleared.
  OnAfterLoadNewCloths.Raise();
  UpdateProjectedShadows();
}

void VisualInventory::OnScreenClosed(const std::string& closedScreen) {
  if (closedScreen == ScreensNames::ItemScreen && !_lastEquipItemType.empty())
    PlayAnimationOnNewItem(_lastEquipItemType);
}

void VisualInventory::PlayAnimationOnNewItem(std::string itemType) {
  _lastEquipItemType.clear();
  if (itemType == Names::Pet) ApplyNewSelectPetAnimation().Forget();
  // The place in the table becomes the animator's integer: `EquipHand` is found at 2 and plays as
  // type 2. A type that is not in the table gives -1 and plays nothing here.
  if (const int type = IndexOf(kEquipAnimations, itemType); type >= 0) ApplyNewEquipAnimationTrigger(type).Forget();
}

Task<> VisualInventory::ApplyNewEquipAnimationTrigger(int type) {
  while (_loadingAnyPlayerItem) co_await NextFrame();
  // Read after the wait, because the load or a rebuild may have changed `View` in the meantime.
  const Ref<Animator> animator = View ? View->GetAnimator() : nullptr;
  if (!animator) co_return;
  // Set before the trigger, so that the animator already knows the type when it reacts.
  animator->SetInteger(NewItemAnimType, type);
  animator->SetTrigger(NewItemAnimTrigger);
  co_await DelayRealtime(kShowOffSeconds);
  // A trigger that no transition has used up would stay set and could start the animation much
  // later. The animator is checked again since it may have gone during the three seconds.
  if (animator) animator->ResetTrigger(NewItemAnimTrigger);
}

Task<> VisualInventory::ApplyNewSelectPetAnimation() {
  const Ref<AllyView> pet = _playerBuilder->AllyView;
  if (!pet) co_return;
  // Random animations rest for the same three seconds as the show, so that they do not cut into
  // it. The pause is not awaited, and the trigger below follows at once.
  if (const auto fidgets = pet->GetRandomAnimationsTrigger()) fidgets->PauseRandomAnimations(kShowOffSeconds).Forget();
  pet->GetAnimator()->SetTrigger(kPetSelectTrigger);
  co_await DelayRealtime(kShowOffSeconds);
  if (pet) pet->GetAnimator()->ResetTrigger(kPetSelectTrigger);
}

}  // namespace torvane
