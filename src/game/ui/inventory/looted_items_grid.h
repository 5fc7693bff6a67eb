#pragma once

#include "engine/assets/asset_reference.h"
#include "game/ui/widgets/layout/grid_base.h"

namespace torvane {

class ConsumablesInfo;
class IItem;
class ItemElementView;
class ISoundManager;
class LocalDataBase;
class TooltipHelper;

/// A cell for each looted item, then one for each consumable.
class LootedItemsGrid : public GridBase {
 public:
  void Describe(Archive& archive) override;
  Task<> ShowLootedItemsAsync(std::vector<Shared<IItem>> lootedItems, Shared<ConsumablesInfo> consumables,
                              bool showConsumables);
  /// The consumables of the current run, without its items.
  Task<> ShowLootedItemsFromPlayerProgressAsync(bool showConsumables);

 private:
  /// Nothing unless asked to show them. Each gets a cell after the items' cells.
  Task<> ProcessConsumablesToAddAsync(Shared<ConsumablesInfo> consumables, bool showCollectedGold);
  Task<Ref<ItemElementView>> InstantiateItemElementViewAsync(Shared<IItem> item);
  /// A tap on the cell tells what it holds.
  Task<> SetupItemElementViewAsync(Shared<IItem> item);
  void ShowTooltip(const Ref<SceneObject>& cell, const Shared<IItem>& item);

  AssetReferenceGameObject _cellPrefab;
  /// When the cells were last asked for, on the unscaled clock: a tap just after opens no tooltip.
  double _shownAt = -1e9;
  Inject<Container> _container;
  Inject<LocalDataBase> _localDatabase;
  Inject<TooltipHelper> _tooltipHelper;
  Inject<ISoundManager> _soundManager;
};

/// One entry for each positive counter.
std::vector<Shared<IItem>> ConsumablesAsItems(const ConsumablesInfo& consumables);

}  // namespace torvane
