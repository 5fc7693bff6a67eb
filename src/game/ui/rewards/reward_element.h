#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class IItem;
class ItemElementFactory;
class TooltipHelper;
enum class ItemElementViewType;

/// A row of reward cells: equipment, with one cell for each rarity, then keys, materials and other consumables.
class RewardElement : public Component {
 public:
  void Describe(Archive& archive) override;
  /// Ends when every cell is built.
  Task<> SetRewardsAsync(std::vector<Shared<IItem>> loot, bool viewTooltip, ItemElementViewType itemElementViewType);

 private:
  void ShowTooltip(const Ref<SceneObject>& cell, const IItem& item);

  Ref<Transform> _rewardsContainer;
  InjectLazy<ItemElementFactory> _itemElementFactory;
  Inject<TooltipHelper> _tooltipHelper;
};

}  // namespace torvane
