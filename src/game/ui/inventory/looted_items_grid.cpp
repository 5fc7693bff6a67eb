#include "game/ui/inventory/looted_items_grid.h"

#include "engine/async/time.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/local_data_base.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumables_info.h"
#include "game/ui/inventory/item_element_view.h"
#include "game/ui/screens/double_tap.h"
#include "game/ui/tooltips/tooltip_helper.h"

namespace torvane {

TORVANE_TYPE(LootedItemsGrid);

std::vector<Shared<IItem>> ConsumablesAsItems(const ConsumablesInfo& consumables) {
  std::vector<Shared<IItem>> items;
  for (const Shared<ConsumablesInfo>& single : consumables.GetEveryConsumableAsSingle()) {
    if (const auto found = single->GetNotNullValue()) items.push_back(New<SerializableItem>(found->Key, found->Amount));
  }
  return items;
}

void LootedItemsGrid::Describe(Archive& archive) {
  GridBase::Describe(archive);
  TORVANE_FIELDS(archive, _cellPrefab);
}

Task<> LootedItemsGrid::ShowLootedItemsAsync(std::vector<Shared<IItem>> lootedItems,
                                             Shared<ConsumablesInfo> consumables, bool showConsumables) {
  _shownAt = Time::Precise().unscaledNow;
  RemoveAll();
  std::vector<Task<>> cells;
  for (const Shared<IItem>& item : lootedItems) cells.push_back(SetupItemElementViewAsync(item));
  cells.push_back(ProcessConsumablesToAddAsync(std::move(consumables), showConsumables));
  for (const Task<>& cell : cells) co_await cell;
}

Task<> LootedItemsGrid::ProcessConsumablesToAddAsync(Shared<ConsumablesInfo> consumables, bool showCollectedGold) {
  if (!showCollectedGold || !consumables) co_return;
  std::vector<Task<>> cells;
  for (const Shared<IItem>& item : ConsumablesAsItems(*consumables)) cells.push_back(SetupItemElementViewAsync(item));
  for (const Task<>& cell : cells) co_await cell;
}

Task<> LootedItemsGrid::ShowLootedItemsFromPlayerProgressAsync(bool showConsumables) {
  return ShowLootedItemsAsync({}, _localDatabase->PlayerProgress->Consumables, showConsumables);
}

Task<Ref<ItemElementView>> LootedItemsGrid::InstantiateItemElementViewAsync(Shared<IItem> item) {
  const Ref<SceneObject> cell = _container->Instantiate(_cellPrefab.Load(), GetTransform());
  const Ref<ItemElementView> view = cell->GetComponent<ItemElementView>();
  co_await view->SetAsync(item, /*setBottomText=*/true);
  co_return view;
}

Task<> LootedItemsGrid::SetupItemElementViewAsync(Shared<IItem> item) {
  const Ref<ItemElementView> view = co_await InstantiateItemElementViewAsync(item);
  const Ref<SceneObject> cell = view->GetSceneObject();
  view->AddListenerButton({this, [this, cell, item] { ShowTooltip(cell, item); }});
}

void LootedItemsGrid::ShowTooltip(const Ref<SceneObject>& cell, const Shared<IItem>& item) {
  // The second tap of a double tap on what came before (the last of a chest's things, whose card covers the screen),
  // landing on a cell as the cells come up, would open a tooltip that the player never asked for, over the way on.
  if (Time::Precise().unscaledNow - _shownAt < kDoubleTapSeconds) return;
  // Over the cell: under a list of loot lies the way on (the result's "Tap to continue", the summary's Continue, the
  // pause's buttons), which a bubble there would cover, and a tap on it would only close the bubble.
  constexpr TooltipSide side = TooltipSide::Above;
  if (item->IsConsumable()) return _tooltipHelper->ShowConsumableTooltip(cell, item->Key, side);
  _soundManager->OneShotSound(SoundsVariables::Click);
  const bool isSkin = !item.As<SerializableItem>();
  const std::string name = Helpers::TryGetTranslation(item->Key, LocalizationAliases::EquipmentGroup);
  _tooltipHelper->ShowToolTipNotTranslate(
      cell, isSkin ? Helpers::TryGetTranslation(LocalizationAliases::Blueprint) + ": " + name : name,
      ScreensNames::Tooltip, TooltipType::Message, nullptr, nullptr, side);
}

}  // namespace torvane
