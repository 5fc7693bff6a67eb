#include "game/ui/rewards/chest_view_manager.h"

#include "game/loot/chests/loot_box_service.h"

namespace torvane {

// The chest screens are not built. Opening a chest has granted its loot already, and a run's shows on its result
// screen.
void ChestViewManager::ShowListLootboxes(std::vector<Shared<LootFromLootbox>>& lootboxes,
                                         Ref<ScreenManager> /*screenManager*/, bool /*fromGambler*/,
                                         bool /*showChestScreen*/) {
  lootboxes.clear();
}

}  // namespace torvane
