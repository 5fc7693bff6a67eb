/*
 * Ties the pool's size to the session: two subscriptions made at start drive its filling and
 * emptying.
 */
#include "game/ui/inventory/item_element_view_pool.h"

#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/run/session_manager.h"

namespace torvane {

TORVANE_TYPE(ItemElementViewPool);

namespace {

constexpr int kCellsPerItem = 2;

}  // namespace

void ItemElementViewPool::Start() {
  _sessionManager->OnBackToMenu.Subscribe(this, &ItemElementViewPool::PrewarmWithLoadMenu);
  _sessionManager->OnMenuToGame.Subscribe(this, &ItemElementViewPool::ReleaseWithRunGame);
  // The first menu gets its cells from this direct call, without waiting for an event.
  PrewarmWithLoadMenu();
}

void ItemElementViewPool::Release(const Ref<ItemElementView>& cell) {
  if (cell) cell->StopFollowingItem();
  SceneObjectPool::Release(cell);
}

void ItemElementViewPool::PrewarmWithLoadMenu() {
  // With 15 picked items this asks for 30 cells.
  Prewarm(kCellsPerItem * Count(_inventoryManager->GetInventory()->PickedItems));
}

}  // namespace torvane
