#include "game/data/local_data_base.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/run/room_model.h"
#include "game/run/session_manager.h"
#include "game/ui/inventory/item_element_view_pool.h"
#include "game/ui/screens/screens_names.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class ItemCellsTest : public GameTest {
 protected:
  static int Bag() { return Count(Get<InventoryManager>()->GetInventory()->PickedItems); }
};

TEST_F(ItemCellsTest, ThePoolHoldsTwoCellsPerItemInTheMenuAndNoneInARun) {
  BootToMenu();
  const Ref<ItemElementViewPool> pool = Get<ItemElementViewPool>();
  EXPECT_EQ(pool->FreeCount(), 2 * Bag());
  const Ref<ItemElementView> held = pool->GetInstance();

  Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
  ASSERT_TRUE(player.WaitUntil([] { return Get<LocalDataBase>()->RoomModel->gameStage >= GameStage::Battle; }));
  EXPECT_EQ(pool->FreeCount(), 0);
  EXPECT_TRUE(held) << "a cell that a screen holds is not the pool's to destroy";

  for (const char* key : {"heron_crossbow", "heron_crossbow", "heron_crossbow"})
    Get<InventoryManager>()->CreateAndPickItem(key);
  Get<SessionManager>()->BackToMainMenuAsync(ExitGameState::PlayerQuitSession).Forget();
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(pool->FreeCount(), 2 * Bag());
  pool->Release(held);
  EXPECT_EQ(pool->FreeCount(), 2 * Bag() + 1);
}

}  // namespace
}  // namespace torvane
