/*
 * Presents what the player has received: one piece at a time, a period without ads, or everything
 * in a grid. PresentationLootScreen clears the last piece's effects, stores the new item, then
 * fills in sound, effects, titles and card by whether it is a consumable or equipment. The variant
 * with the wear button runs that first, then compares the item with the worn one to choose its
 * buttons. Both hold their buttons for a moment after new data arrives. The grid screen borrows
 * the consumable sound names from the first.
 */
#include "game/ui/rewards/loot_screens.h"

#include <stdexcept>

#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/base/scope_guard.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/text/localization_aliases.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/inventory_item_config.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/consumables/consumables_info.h"
#include "game/server/time/time_span_format.h"
#include "game/ui/inventory/item_element_view.h"
#include "game/ui/inventory/looted_items_grid.h"
#include "game/ui/rewards/reward_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

TORVANE_TYPE(LootVfxConfig);
TORVANE_TYPE(PresentationLootScreen);
TORVANE_TYPE(PresentationLootScreenWithWearBtn);
TORVANE_TYPE(PresentationLootScreenNoAdsAmulet);
TORVANE_TYPE(SmallRewardScreen);

using Helpers::TryGetTranslation;

namespace {

// Consumables play the effects listed for rarity 1, whatever their own Rarity says.
constexpr int kConsumableVfxRarity = 1;
/// How long a thing stands in sight before a tap may take it away: its card has popped in and its name is read.
constexpr float kSeenSeconds = 0.5f;

}  // namespace

void LootVfx::Describe(Archive& archive) {
  // The keys are written out because they differ from the members' names; renaming a member leaves
  // its key as it is.
  archive.Field("_rarity", Rarity);
  archive.Field("_background", Background);
  archive.Field("_foreground", Foreground);
}

void LootVfxConfig::Describe(Archive& archive) {
  Asset::Describe(archive);
  archive.Field("_rarityVfxes", RarityVfxes);
}

std::string PresentationLootScreen::GetConsumableSoundName(std::string_view nameConsumable) {
  return SoundsVariables::GetConsumable + std::string(nameConsumable);
}

void PresentationLootScreen::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _mainTitle, _rarityTitle, _button, _itemElement, _resourceColor, _lootVfxConfig,
                 _vfxBackground, _vfxForeground);
}

// Takes the list by value, since the coroutine outlives the call that starts it and a reference to
// the caller's temporary list would dangle after the wait.
Task<> PresentationLootScreen::HoldTheTapsAMoment(std::vector<Ref<BetterButton>> buttons) {
  for (const Ref<BetterButton>& button : buttons) button->SetEnabled(false);
  const ScopeGuard pressable([buttons] {
    for (const Ref<BetterButton>& button : buttons) {
      // A button may have gone together with its screen during the wait.
      if (button) button->SetEnabled(true);
    }
  });
  co_await DelayRealtime(kSeenSeconds);
}

void PresentationLootScreen::SetData(Shared<IScreenData> screenData) {
  Helpers::DestroyAllChildren(_vfxBackground);
  Helpers::DestroyAllChildren(_vfxForeground);
  const auto data = screenData.As<PresentationLootScreenData>();
  const bool valid = data && data->Item;
  // Set before anything is presented and emptied for a bad record, so that Item() never gives a
  // derived screen the previous piece.
  _item = valid ? data->Item : nullptr;
  _itemElement->GetSceneObject()->SetActive(valid);
  _button->RemoveAllAndAddListener({this, [this] { Close(); }});
  HoldTheTapsAMoment({_button}).Forget();
  if (!valid) {
    FirebaseAnalyticsWrapper::LogError(Format("Wrong data type {0} in PresentationLootScreen!",
                                              screenData ? std::string(screenData->TypeName()) : ""));
    // Refused, rather than closed: the manager opens a screen after its record, and would open this one with no item
    // under the last one's title. A queue goes on to its next screen.
    throw std::invalid_argument("There is no item to present");
  }
  data->Item->IsConsumable() ? PresentConsumable(*data->Item) : PresentEquipment(*data->Item);
  // The card fills in on its own time; the titles, sound and effects above do not wait for it.
  _itemElement->SetAsync(data->Item, /*setBottomText=*/true).Forget();
}

void PresentationLootScreen::PresentConsumable(const IItem& item) {
  PlaySound(GetConsumableSoundName(item.Key));
  // Must come before the loop below, which recolours the graphics that this puts under the
  // background. Each keeps its own alpha, so soft edges stay soft, and the foreground is left as
  // it is.
  PlayVfxByRarity(kConsumableVfxRarity);
  // The light borrowed from that rarity takes the colour of the resource's line, which its title and its tile wear.
  for (const Ref<Graphic>& light : _vfxBackground->GetComponentsInChildren<Graphic>()) {
    light->color = Color{_resourceColor.r, _resourceColor.g, _resourceColor.b, light->color.a};
  }
  _mainTitle->SetText(TryGetTranslation(item.Key, LocalizationAliases::InteractiveObjectGroup));
  _rarityTitle->SetText(TryGetTranslation("Resource"));
  _rarityTitle->color = _resourceColor;
}

void PresentationLootScreen::PresentEquipment(const IItem& item) {
  // This name does double duty: it ends the sound's key and is itself the translation key of the
  // title, so both depend on its spelling.
  const std::string rarity = ItemRarityNames::IntToName(item.Rarity);
  PlaySound(SoundsVariables::GetItem + rarity);
  PlayVfxByRarity(item.Rarity);
  _mainTitle->SetText(TryGetTranslation(item.Key, LocalizationAliases::EquipmentGroup));
  _rarityTitle->SetText(TryGetTranslation(rarity) + " " + TryGetTranslation("item"));
  _rarityTitle->color = _inventoryItemConfig->GetInventoryItemRarityColor(item.Rarity);
}

void PresentationLootScreen::PlayVfxByRarity(int rarity) {
  const auto vfx = std::ranges::find(_lootVfxConfig->RarityVfxes, rarity, &LootVfx::Rarity);
  // A rarity without an entry simply has no effects; the rest of the screen still appears. If a
  // rarity is listed twice, the first entry counts.
  if (vfx == _lootVfxConfig->RarityVfxes.end()) return;
  if (!vfx->Background.IsEmpty()) Instantiate(vfx->Background.Load(), _vfxBackground);
  if (!vfx->Foreground.IsEmpty()) Instantiate(vfx->Foreground.Load(), _vfxForeground);
}

void PresentationLootScreenWithWearBtn::Describe(Archive& archive) {
  PresentationLootScreen::Describe(archive);
  TORVANE_FIELDS(archive, _btnOk, _btnSkip, _btnWear, _btnClose, _tapToContinueObj);
}

void PresentationLootScreenWithWearBtn::SetData(Shared<IScreenData> screenData) {
  PresentationLootScreen::SetData(std::move(screenData));
  // The base has stored the item by now, which is why its SetData runs first.
  const Shared<IItem>& item = Item();
  if (!item) return;
  const Shared<SerializableItem> worn = _inventoryManager->GetWornItemByType(item->ItemType);
  // Only a strictly stronger piece is offered. Against a worn force of 40, a new 40 gets the close
  // layout and 41 the wear layout; with nothing worn in that slot, the new piece is offered
  // whatever its force.
  worn && worn->EquipForce >= item->EquipForce ? ShowCloseLayout() : ShowWearLayout();
  // A stroke that lands on "Wear it" would put on what the player has not yet seen.
  HoldTheTapsAMoment({_btnOk, _btnSkip, _btnWear, _btnClose}).Forget();
}

void PresentationLootScreenWithWearBtn::ShowCloseLayout() {
  for (const Ref<BetterButton>& button : {_btnOk, _btnWear, _btnSkip}) button->GetSceneObject()->SetActive(false);
  _btnClose->GetSceneObject()->SetActive(true);
  _tapToContinueObj->SetActive(true);
  _btnClose->RemoveAllAndAddListener({this, [this] { CloseThen({}); }});
}

void PresentationLootScreenWithWearBtn::ShowWearLayout() {
  // The _btnOk button is hidden in both layouts. Each layout sets all four buttons, so nothing is
  // left over from the one shown before.
  for (const Ref<BetterButton>& button : {_btnOk, _btnClose}) button->GetSceneObject()->SetActive(false);
  _tapToContinueObj->SetActive(false);
  _btnWear->GetSceneObject()->SetActive(true);
  _btnSkip->GetSceneObject()->SetActive(true);
  _btnSkip->RemoveAllAndAddListener({this, [this] { CloseThen({}); }});
  // The listener holds the item itself, so the press puts on the piece for which the layout was
  // built. If it is not a SerializableItem the cast gives null, and the press only closes the
  // screen.
  _btnWear->RemoveAllAndAddListener({this, [this, item = Item().As<SerializableItem>()] {
                                       CloseThen({this, [this, item] {
                                                    if (item) _inventoryManager->PutOnItem(item);
                                                  }});
                                     }});
}

// The screen is closed before the action runs, so the item is put on only after the manager has
// been told to close. An empty action just closes.
void PresentationLootScreenWithWearBtn::CloseThen(const Action<>& then) {
  _screenManager->CloseScreen(ScreensNames::PresentationLootScreenWithWearBtn);
  if (then) then();
}

void PresentationLootScreenNoAdsAmulet::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _button, _noAdsTimeText);
}

void PresentationLootScreenNoAdsAmulet::Awake() {
  ModalScreenBase::Awake();
  // Wired once here, as closing needs nothing from the data; a record of the wrong type leaves the
  // button working and the time text unchanged.
  _button->RemoveAllAndAddListener(
      {this, [this] { _screenManager->CloseScreen(ScreensNames::PresentationLootScreenNoAdsAmulet); }});
}

void PresentationLootScreenNoAdsAmulet::SetData(Shared<IScreenData> screenData) {
  if (const auto data = screenData.As<PresentationLootScreenNoAdsAmuletData>())
    _noAdsTimeText->SetText(TimeSpanFormat::FormatLong(data->NoAdsTime));
}

void SmallRewardScreen::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _lootedItemsGrid, _continueButton);
}

void SmallRewardScreen::SetData(Shared<IScreenData> screenData) {
  const auto data = screenData.As<SmallRewardData>();
  if (!data) return FirebaseAnalyticsWrapper::LogError("Incorrect data!");
  _lootedItemsGrid->ShowLootedItemsAsync(data->LootedItems, data->ConsumablesInfo, /*showConsumables=*/true).Forget();
  _continueButton->RemoveAllAndAddListener({this, [this] { Close(); }});
  // The sound is played only on request. Chests queued by ChestViewManager pass false, so their
  // summary is silent.
  if (!data->PlaySoundForFirstNotZeroConsumable || !data->ConsumablesInfo) return;
  // The order of ConsumableTypes decides, not the amounts: with 0, 5 and 20 of the first three
  // types, the second one's sound plays. If no amount is above 0, nothing plays.
  const auto first = std::ranges::find_if(ConsumableNames::ConsumableTypes, [&](std::string_view key) {
    return data->ConsumablesInfo->GetConsumable(key) > 0;
  });
  if (first != ConsumableNames::ConsumableTypes.end())
    PlaySound(PresentationLootScreen::GetConsumableSoundName(*first));
}

}  // namespace torvane
