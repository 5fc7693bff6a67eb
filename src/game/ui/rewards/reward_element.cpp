/*
 * Fills the container with reward cells built from a list of loot. The loot is first folded into
 * stacks and put in display order; then one view for each stack is created in turn, labelled with
 * its count and, on request, given a tooltip listener. Old cells are destroyed before the first
 * new one is requested, so a later call replaces the row instead of extending it.
 */
#include "game/ui/rewards/reward_element.h"

#include "engine/base/format.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/inventory/items/serializable_item.h"
#include "game/save/consumables/consumable_names.h"
#include "game/ui/inventory/item_element_factory.h"
#include "game/ui/inventory/item_element_view.h"
#include "game/ui/tooltips/tooltip_helper.h"

namespace torvane {

TORVANE_TYPE(RewardElement);

namespace {

/// One cell. It counts apart from its item, which is the caller's and may be shown again.
struct Stack {
  Shared<IItem> item;
  int count = 0;
};

// The order of declaration is the display order, because the sort compares these values.
enum class Place { Equipment, ChestKey, Material, Other };

Place PlaceOf(const Stack& stack) {
  const std::string& key = stack.item->Key;
  if (!stack.item->IsConsumable()) return Place::Equipment;
  // Tested before the materials, so these two keys keep their own place whatever
  // IsRarityConsumableType says of them.
  if (key == ConsumableNames::SilverChestKeys || key == ConsumableNames::EpicChestKeys) return Place::ChestKey;
  return ConsumableNames::IsRarityConsumableType(key) ? Place::Material : Place::Other;
}

std::vector<Stack> GroupAndSort(const std::vector<Shared<IItem>>& loot) {
  std::vector<Stack> stacks;
  for (const Shared<IItem>& item : loot) {
    if (!item.As<SerializableItem>()) continue;
    // Equipment merges by rarity alone, whatever its key, while consumables never merge. Two
    // pieces of one rarity, each with a Count of 1, and a consumable with a Count of 5 give the
    // cells x2 and x5.
    const auto alike = std::ranges::find_if(stacks, [&](const Stack& stack) {
      return !item->IsConsumable() && !stack.item->IsConsumable() && stack.item->Rarity == item->Rarity;
    });
    if (alike == stacks.end()) {
      stacks.push_back({item, item->Count});
    } else {
      ++alike->count;
    }
  }
  // The sort is stable, so cells of the same place keep the order of the loot.
  std::ranges::stable_sort(stacks, {}, PlaceOf);
  return stacks;
}

}  // namespace

void RewardElement::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _rewardsContainer);
}

Task<> RewardElement::SetRewardsAsync(std::vector<Shared<IItem>> loot, bool viewTooltip,
                                      ItemElementViewType itemElementViewType) {
  Helpers::DestroyAllChildren(_rewardsContainer);
  for (const Stack& stack : GroupAndSort(loot)) {
    const Ref<ItemElementView> view =
        co_await _itemElementFactory->CreateItemElementViewAsync(stack.item, itemElementViewType, _rewardsContainer);
    // A stack that yields no view is passed over, and the others are still built.
    if (!view) continue;
    view->SetBottomText(true, Format("x{0}", stack.count));
    // The listener asks the view for its item at the tap, since the stack is gone once the loop
    // has ended.
    if (viewTooltip)
      view->AddListenerButton({this, [this, view] { ShowTooltip(view->GetSceneObject(), *view->Item()); }});
  }
}

void RewardElement::ShowTooltip(const Ref<SceneObject>& cell, const IItem& item) {
  using Helpers::TryGetTranslation;
  // A cell of equipment can stand for several different pieces, so its tooltip names just their
  // common rarity.
  if (item.IsConsumable()) return _tooltipHelper->ShowConsumableTooltip(cell, item.Key);
  _tooltipHelper->ShowToolTipNotTranslate(
      cell, TryGetTranslation(ItemRarityNames::IntToName(item.Rarity)) + " " + TryGetTranslation("item"));
}

}  // namespace torvane
