#include "engine/assets/content.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/transform.h"
#include "game/core/di_resolve.h"
#include "game/data/local_data_base.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/run/room_model.h"
#include "game/run/session_manager.h"
#include "game/ui/inventory/item_element_view.h"
#include "game/ui/inventory/item_element_view_pool.h"
#include "game/ui/inventory/items_grid.h"
#include "game/ui/screens/screens_names.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

/// A badge that remembers which item it was told of.
class TestItemBadge : public Component, public virtual IItemIndicator {
 public:
  void SetItem(Ref<IItem> item) override { shown = item; }
  Ref<IItem> shown;
};
TORVANE_TYPE(TestItemBadge);

class ItemCellsTest : public GameTest {
 protected:
  static int Bag() { return Count(Get<InventoryManager>()->GetInventory()->PickedItems); }

  static Shared<IItem> Crossbow(float force) {
    const auto item = New<SerializableItem>("heron_crossbow", 1, "WeaponFast");
    item->EquipForce = force;
    return item;
  }

  Ref<ItemsGrid> MakeGrid() {
    Content::AddFile("ui/test/items_grid.yaml", "{grid: [], ItemsGrid: {}}");
    const Ref<Container> screens = DiResolve::GetUiSceneContext()->GetContainer();
    return screens->Instantiate(Prefabs::Get("ui/test/items_grid"))->GetComponent<ItemsGrid>();
  }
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

TEST_F(ItemCellsTest, AGridShowsEachItemOnceWithItsTapAndBadgeAndGivesTheCellsBack) {
  BootToMenu();
  const Ref<ItemElementViewPool> pool = Get<ItemElementViewPool>();
  const Ref<ItemsGrid> grid = MakeGrid();
  const Shared<IItem> weak = Crossbow(10), strong = Crossbow(90), middle = Crossbow(50);
  int setups = 0;
  const Action<> setup(grid, [&] { ++setups; });

  Await(grid->ShowItemsAsync({}, {}, setup));
  EXPECT_EQ(setups, 1);
  pool->Prewarm(5);
  const int free = pool->FreeCount();
  Await(grid->ShowItemsAsync({weak, strong, weak, middle}, {}, setup, "TestItemBadge"));
  EXPECT_EQ(setups, 2);
  ASSERT_EQ(grid->ViewItemDictionary().size(), 3u);
  EXPECT_EQ(pool->FreeCount(), free - 3);
  EXPECT_EQ(grid->GetElementByIndex(-3)->Item(), weak);
  EXPECT_EQ(grid->GetElementByIndex(1000)->Item(), middle);

  const Ref<ItemElementView> cell = grid->GetElementByIndex(1);
  EXPECT_EQ(cell->IndicatorObject()->GetComponent<TestItemBadge>()->shown, strong);
  EXPECT_TRUE(cell->IndicatorObject()->ActiveSelf());

  grid->SortByEquipForce();
  EXPECT_EQ(cell->GetTransform()->GetSiblingIndex(), 0);

  grid->Remove(weak);
  grid->Remove(weak);
  EXPECT_EQ(grid->ViewItemDictionary().size(), 2u);
  grid->RemoveAll();
  EXPECT_TRUE(grid->ViewItemDictionary().empty());
  EXPECT_FALSE(grid->GetFirstElement());
  EXPECT_EQ(pool->FreeCount(), free - 1) << "the removed cell is destroyed, the others go back";
}

}  // namespace
}  // namespace torvane
