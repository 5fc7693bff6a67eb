/*
 * Loads the prefab for a view type, instantiates it through the container under the parent, and
 * waits until the cell is filled. Exceptions end in the log instead of reaching the caller, who
 * must therefore check the result for null.
 */
#include "game/ui/inventory/item_element_factory.h"

#include "engine/base/log.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "game/inventory/items/inventory_item_config.h"
#include "game/inventory/items/serializable_item.h"
#include "game/ui/inventory/item_element_view.h"

namespace torvane {

Task<Ref<ItemElementView>> ItemElementFactory::CreateItemElementViewAsync(Shared<IItem> item,
                                                                          ItemElementViewType viewType,
                                                                          Ref<Transform> parent) {
  constexpr std::string_view kCell = "ItemElementView";
  try {
    const Shared<SceneObject> prefab = _itemConfig->GetItemElementViewPrefabRefByType(viewType).Load();
    const Ref<ItemElementView> view = _container->Instantiate(prefab, parent)->GetComponent<ItemElementView>();
    if (view) {
      // Awaited inside the try, so an exception thrown while the cell fills is caught below too.
      co_await view->SetAsync(item, /*setBottomText=*/true);
    } else {
      LogError("[Factory {0}] Can't find component {1}", kCell, kCell);
    }
    // Null here as well when the prefab has no such component.
    co_return view;
  } catch (const std::exception& error) {
    LogError("[Factory {0}] Failed creation item type : {1}, {2}", kCell, EnumName(viewType), error.what());
  }
  co_return nullptr;
}

}  // namespace torvane
