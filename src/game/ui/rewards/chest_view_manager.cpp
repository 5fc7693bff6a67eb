/*
 * Turns the contents of opened chests into queued screens. For each chest it gathers loot and
 * consumables into one list, then queues the chest, one screen per entry and a summary, in the
 * order in which the player is to see them. Nothing is shown directly; the screen manager works
 * through the queue.
 */
#include "game/ui/rewards/chest_view_manager.h"

#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/inventory/items/serializable_item.h"
#include "game/save/consumables/consumables_info.h"
#include "game/ui/inventory/looted_items_grid.h"
#include "game/ui/rewards/reward_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

void ChestViewManager::ShowListLootboxes(std::vector<Shared<LootFromLootbox>>& lootboxes,
                                         Ref<ScreenManager> screenManager, bool fromGambler, bool showChestScreen) {
  // The list is moved out before the first screen is queued, so the caller's is already empty
  // then, and chests added to it meanwhile are not part of this loop.
  for (const Shared<LootFromLootbox>& lootbox : std::exchange(lootboxes, {})) {
    ShowLootBoxScreens(*lootbox, screenManager, fromGambler, showChestScreen);
  }
}

void ChestViewManager::ShowLootBoxScreens(const LootFromLootbox& lootbox, Ref<ScreenManager> screenManager,
                                          bool fromGambler, bool showChestScreen) {
  LootItems entries = lootbox.DroppedLoot;
  std::ranges::copy(ConsumablesAsItems(*lootbox.DroppedConsumablesInfo), std::back_inserter(entries));

  if (!lootbox.HiddenOpen) {
    if (showChestScreen) {
      const auto chest =
          New<ChestScreenData>(lootbox.ModelChestKey, lootbox.SoundKey,
                               Helpers::TryGetTranslation(lootbox.Localization, LocalizationAliases::LootboxesGroup),
                               /*isOffline=*/false, fromGambler);
      chest->FromGambler = fromGambler;
      screenManager->ShowQueuedScreen(ScreensNames::ChestScreen, chest);
    }
    for (const Shared<IItem>& entry : entries) {
      screenManager->ShowQueuedScreen(ScreensNames::PresentationLootScreen, New<PresentationLootScreenData>(entry));
    }
  }
  // Counts loot and consumables together: one item and one consumable make a summary, a single
  // item does not, and a hidden chest with a single entry therefore queues nothing. The summary
  // gets the two sources apart, as its grid takes them separately.
  if (entries.size() < 2) return;
  screenManager->ShowQueuedScreen(ScreensNames::RewardsSmallScreen,
                                  New<SmallRewardData>(lootbox.DroppedLoot, lootbox.DroppedConsumablesInfo,
                                                       /*playSoundForFirstNotZeroConsumable=*/false));
}

}  // namespace torvane
