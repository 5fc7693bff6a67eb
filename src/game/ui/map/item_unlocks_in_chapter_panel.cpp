/*
 * Fills a chapter's preview with the items of one chest. SetupAsync hides all slots, deals the
 * chest's items out to them, loads the views together and only then shows the filled cells with
 * their tap handlers. A tap leads to the small item screen, provided that the items' content is
 * installed. The panel can be set up again for another chapter, since each pass starts from hidden
 * slots and replaces the handlers.
 */
#include "game/ui/map/item_unlocks_in_chapter_panel.h"

#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "game/config/downloads/content_downloading.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/inventory/items/serializable_item.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/ui/inventory/item_element_view.h"
#include "game/ui/inventory/item_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

// An item whose type is not among these four counts as a weapon in DealToSlots.
constexpr std::string_view kArmourTypes[] = {CharacteristicsNames::EquipFoot, CharacteristicsNames::EquipHand,
                                             CharacteristicsNames::EquipTorso, CharacteristicsNames::EquipHead};
constexpr char kItemsLabel[] = "items";

}  // namespace

TORVANE_TYPE(ItemUnlocksInChapterPanel);

void ItemUnlocksInChapterPanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _armorItems, _weaponItems);
}

Task<> ItemUnlocksInChapterPanel::SetupAsync(int chapterIndex) {
  // Hidden first, so that a slot filled for an earlier chapter doesn't stay on show when this one
  // has fewer items.
  for (const auto* slots : {&_armorItems, &_weaponItems}) {
    for (const Ref<ItemElementView>& slot : *slots) slot->GetSceneObject()->SetActive(false);
  }
  const std::vector<SlotAndItem> used = DealToSlots(chapterIndex);

  std::vector<Task<>> settings;
  for (const auto& [slot, item] : used) settings.push_back(slot->SetAsync(item, /*setBottomText=*/false));
  // No cell is shown until every view has finished, so the items appear together and none is seen
  // half set.
  co_await WhenAll(std::move(settings));

  for (const auto& [slot, item] : used) ShowInSlot(slot, item);
}

std::vector<ItemUnlocksInChapterPanel::SlotAndItem> ItemUnlocksInChapterPanel::DealToSlots(int chapterIndex) const {
  std::vector<SlotAndItem> used;
  // One counter for each kind, so armour and weapons fill their rows independently, in the chest's
  // order. With two armour slots and one weapon slot, the loot head, sword, foot, hand gives head
  // and foot the armour slots and sword the weapon slot, and drops hand.
  size_t armour = 0, weapons = 0;
  for (const Shared<IItem>& loot :
       _lootBoxService->GetAllItemsFromRootLevel(fmt::format("{}{}", ChestPrefix, chapterIndex))) {
    const Shared<SerializableItem> item = loot.As<SerializableItem>();
    // Loot of another class is skipped before the counters move, so it uses up no slot.
    if (!item) continue;
    const bool isArmour = Contains(kArmourTypes, item->ItemType);
    const std::vector<Ref<ItemElementView>>& slots = isArmour ? _armorItems : _weaponItems;
    // A reference, so that the increment below advances the counter of the item's own kind.
    size_t& next = isArmour ? armour : weapons;
    if (next < slots.size()) used.emplace_back(slots[next++], item);
  }
  return used;
}

void ItemUnlocksInChapterPanel::ShowInSlot(const Ref<ItemElementView>& slot, const Shared<SerializableItem>& item) {
  const Ref<SceneObject> cell = slot->GetSceneObject();
  Ref<Button> button = cell->GetComponent<Button>();
  if (!button) button = cell->AddComponent<Button>();
  // The cell and its button outlast one setup. Without this, a tap would also open the item that
  // the slot held for an earlier chapter.
  button->OnClick.UnsubscribeAll(this);
  button->OnClick.Subscribe(this, [this, item] { ShowItem(item); });
  cell->SetActive(true);
}

void ItemUnlocksInChapterPanel::ShowItem(const Shared<SerializableItem>& item) {
  // The click sounds even when the check below then keeps the screen closed.
  if (_soundManager) _soundManager->OneShotSound(SoundsVariables::Click);
  if (_contentDownloading->GetLoadingStatusForLabelContent(kItemsLabel) != LoadingStatus::DownloadedAndInstalled)
    return;
  _screenManager->ShowScreen(ScreensNames::SmallItemScreen, New<ItemScreenData>(item));
}

}  // namespace torvane
