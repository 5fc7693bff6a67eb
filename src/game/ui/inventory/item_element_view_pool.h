#pragma once

#include "game/battle/pools/scene_object_pool.h"
#include "game/ui/inventory/item_element_view.h"

namespace torvane {

class InventoryManager;
class SessionManager;

/// Plain item cells, made while the menu loads so that a grid of the whole bag creates nothing on screen. A run
/// empties it, and the way back to the menu fills it again.
class ItemElementViewPool : public SceneObjectPool<ItemElementView> {
 public:
  /// Adds twice as many free cells as the bag holds items.
  void PrewarmWithLoadMenu();
  /// Destroys the free cells; those that screens hold stay.
  void ReleaseWithRunGame() { ReleaseAllElementsInPool(); }
  /// Takes a cell back. It no longer answers the upgrades of the item it showed.
  void Release(const Ref<ItemElementView>& cell);

 private:
  void Start() override;

  Inject<SessionManager> _sessionManager;
  Inject<InventoryManager> _inventoryManager;
};

}  // namespace torvane
