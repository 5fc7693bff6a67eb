/*
 * Keeps two lists side by side: the cell transforms, which lookups by index read, and the pairs of
 * item and cell, which serve to find duplicates, sort and release. Showing a list makes one add
 * per item and waits for all of them. An add takes a cell from the pool, records it in both lists,
 * waits while the cell fills, then wires its tap and badge.
 */
#include "game/ui/inventory/items_grid.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/base/type_registry.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/ui/inventory/item_element_view.h"
#include "game/ui/inventory/item_element_view_pool.h"

namespace torvane {

TORVANE_TYPE(ItemsGrid);

Task<> ItemsGrid::ShowItemsAsync(std::vector<Shared<IItem>> items, ButtonAction buttonClickedAction,
                                 Action<> setupAction, std::string indicatorType) {
  std::vector<Task<>> cells;
  for (Shared<IItem>& item : items) cells.push_back(AddItem(std::move(item), buttonClickedAction, indicatorType));
  co_await WhenAll(std::move(cells));
  if (setupAction) setupAction();
}

Task<> ItemsGrid::AddItem(Shared<IItem> item, ButtonAction buttonAction, std::string indicatorType) {
  // The item is recorded before the wait below, so a repeat is caught even while its cell is still
  // filling: a list of A, B, A gives two cells.
  if (!item || Find(item) != _viewItemDictionary.end()) co_return;
  const Ref<ItemElementView> cell = _itemsPool->GetInstance();
  const Ref<Transform> transform = cell->GetTransform();
  transform->SetParent(GetTransform(), false);
  _elements.push_back(transform);
  _viewItemDictionary.emplace_back(item, cell);
  cell->GetSceneObject()->SetActive(true);
  transform->SetLocalScale(Vector3::One);

  co_await cell->SetAsync(item, /*setBottomText=*/true);
  // The click sounds even if no action was given, and after the action when there is one.
  cell->AddListenerButton({this, [this, cell, buttonAction] {
                             if (buttonAction) buttonAction(cell);
                             _soundManager->OneShotSound(SoundsVariables::Click);
                           }});
  if (!indicatorType.empty()) AddIndicator(*cell, item, indicatorType);
}

void ItemsGrid::AddIndicator(const ItemElementView& cell, const Shared<IItem>& item, const std::string& indicatorType) {
  const Ref<SceneObject>& badge = cell.IndicatorObject();
  if (!badge) return;
  // A pooled cell comes back with the badge of its last use, which is told of its new item.
  Ref<Component> shown;
  for (const Shared<Component>& component : badge->Components()) {
    const TypeInfo* type = TypeRegistry::Of(*component);
    if (type && type->name == indicatorType) shown = component;
  }
  if (!shown) {
    const Shared<Component> made = TypeRegistry::Create<Component>(indicatorType);
    // Kept inactive until the new component has its dependencies and its item; the last line turns
    // the badge on.
    badge->SetActive(false);
    badge->AddComponent(made);
    _container->InjectInto(made);
    shown = made;
  }
  if (const auto reporter = shown.As<IItemIndicator>()) reporter->SetItem(item);
  badge->SetActive(true);
}

void ItemsGrid::Remove(const Shared<IItem>& item) {
  const auto entry = Find(item);
  if (entry == _viewItemDictionary.end()) return;
  // Copied out, since the erase below destroys the entry that it comes from.
  const Ref<ItemElementView> cell = entry->second;
  std::erase(_elements, cell->GetTransform());
  _viewItemDictionary.erase(entry);
  Destroy(cell->GetSceneObject());
}

void ItemsGrid::RemoveAll() {
  for (const auto& [item, cell] : _viewItemDictionary) {
    if (cell) _itemsPool->Release(cell);
  }
  GridBase::RemoveAll();
  _viewItemDictionary.clear();
}

void ItemsGrid::SortByEquipForce() {
  // Equal forces keep their order: 5, 9, 5 becomes 9, then the two fives as they stood, at sibling
  // indexes 0, 1 and 2.
  std::ranges::stable_sort(_viewItemDictionary, std::ranges::greater(),
                           [](const auto& entry) { return entry.first->EquipForce; });
  for (int index = 0; const auto& [item, cell] : _viewItemDictionary) cell->GetTransform()->SetSiblingIndex(index++);
}

Ref<ItemElementView> ItemsGrid::GetFirstElement() const { return GetElementByIndex(0); }

Ref<ItemElementView> ItemsGrid::GetElementByIndex(int index) const {
  // Clamping needs a list that isn't empty, as an upper bound of -1 would lie below the lower one.
  // With three cells, index 7 gives the third and -1 the first.
  if (_elements.empty()) return nullptr;
  const Ref<Transform>& element = _elements[std::clamp(index, 0, Count(_elements) - 1)];
  return element ? element->GetComponent<ItemElementView>() : nullptr;
}

std::vector<std::pair<Shared<IItem>, Ref<ItemElementView>>>::iterator ItemsGrid::Find(const Shared<IItem>& item) {
  return std::ranges::find(_viewItemDictionary, item, &std::pair<Shared<IItem>, Ref<ItemElementView>>::first);
}

}  // namespace torvane
