#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class IItem;
class StringSpriteRefPairContainer;
enum class ItemElementViewType;

/// A row of reward cells.
class RewardElement : public Component {
 public:
  void Describe(Archive& archive) override;
  /// Ends when every cell is built.
  Task<> SetRewardsAsync(std::vector<Shared<IItem>> loot, bool viewTooltip, ItemElementViewType itemElementViewType);

 private:
  Ref<Transform> _rewardsContainer;
  Inject<StringSpriteRefPairContainer> _itemIcons{"ItemIcons"};
};

class ConsumablesInfo;

}  // namespace torvane
