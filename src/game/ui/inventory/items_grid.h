#pragma once

#include <map>

#include "game/ui/widgets/layout/grid_base.h"

namespace torvane {

class IItem;
class ISoundManager;
class ItemElementView;
class ItemElementViewPool;

/// A badge on an item cell, told which item it reports on.
class IItemIndicator {
 public:
  virtual ~IItemIndicator() = default;
  virtual void SetItem(Ref<IItem> item) = 0;
};

/// A grid with one pooled cell per item, each with its own tap and, if asked, a badge. The cells go back to the pool.
class ItemsGrid : public GridBase {
 public:
  using ButtonAction = Action<Ref<ItemElementView>>;

  /// Adds to what is shown: call `RemoveAll` first for a fresh grid. `setupAction` runs once all cells are filled.
  Task<> ShowItemsAsync(std::vector<Shared<IItem>> items, ButtonAction buttonClickedAction = {},
                        Action<> setupAction = {}, std::string indicatorType = {});
  /// Nothing for an item that is shown already. `indicatorType` names a component class, made on the cell's badge.
  Task<> AddItem(Shared<IItem> item, ButtonAction buttonAction = {}, std::string indicatorType = {});
  void Remove(const Shared<IItem>& item);
  void RemoveAll() override;
  /// The strongest first.
  void SortByEquipForce();

  Ref<ItemElementView> GetFirstElement() const;
  /// An index out of range gives the nearest end.
  Ref<ItemElementView> GetElementByIndex(int index) const;
  const std::vector<std::pair<Shared<IItem>, Ref<ItemElementView>>>& ViewItemDictionary() const {
    return _viewItemDictionary;
  }

 private:
  void AddIndicator(const ItemElementView& cell, const Shared<IItem>& item, const std::string& indicatorType);
  std::vector<std::pair<Shared<IItem>, Ref<ItemElementView>>>::iterator Find(const Shared<IItem>& item);

  /// In the order the cells were added.
  std::vector<std::pair<Shared<IItem>, Ref<ItemElementView>>> _viewItemDictionary;
  Inject<Container> _container;
  Inject<ISoundManager> _soundManager;
  Inject<ItemElementViewPool> _itemsPool;
};

}  // namespace torvane
