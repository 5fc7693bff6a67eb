#pragma once

#include "game/inventory/items/inventory_item_config.h"
#include "game/loot/calculator/loot_results.h"
#include "game/ui/tooltips/tooltip_screen_data.h"

namespace torvane {

class IItem;

/// For a tooltip with a row of rewards.
class RewardTooltipData : public ITooltipData {
 public:
  RewardTooltipData(std::vector<Shared<IItem>> lootItems, bool pointerOnBottom,
                    torvane::ItemElementViewType viewType = {})
      : LootItems(std::move(lootItems)), PointerOnBottom(pointerOnBottom), ItemElementViewType(viewType) {}

  std::vector<Shared<IItem>> LootItems;
  bool PointerOnBottom;
  torvane::ItemElementViewType ItemElementViewType;
};

/// For a tooltip with the odds of what taking an item apart may give.
class SellItemTooltipData : public ITooltipData {
 public:
  explicit SellItemTooltipData(std::vector<LootWithProbability> probabilities)
      : Probabilities(std::move(probabilities)) {}

  std::vector<LootWithProbability> Probabilities;
};

}  // namespace torvane
