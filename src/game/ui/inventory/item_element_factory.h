#pragma once

#include "engine/async/task.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace engine {
class Transform;
}

namespace torvane {

class IItem;
class InventoryItemConfig;
class ItemElementView;
enum class ItemElementViewType;

/// Makes item cells from the prefabs that `InventoryItemConfig` lists.
class ItemElementFactory : public Object {
 public:
  /// The filled cell. A failure is logged, and gives none.
  Task<Ref<ItemElementView>> CreateItemElementViewAsync(Shared<IItem> item, ItemElementViewType viewType,
                                                        Ref<Transform> parent);

 private:
  Inject<Container> _container;
  Inject<InventoryItemConfig> _itemConfig;
};

}  // namespace torvane
