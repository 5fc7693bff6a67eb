/*
 * Walks the room pools from one chest down through its nested chests and gathers the rooms that
 * the rows can lead to, without rolling any loot; with a slot, rows whose condition evaluates to
 * zero there are passed over.
 */
#include "game/battle/room/levels/stage_rooms.h"

#include "game/data/parameters/parameters_data_collection.h"
#include "game/loot/calculator/loot_constants.h"
#include "game/loot/calculator/loot_value_calculator.h"
#include "game/loot/chests/directional_lootbox_config.h"

namespace torvane {

std::set<std::string> StageRooms::Drawn(const DirectionalLootboxConfig& pools, const std::string& chestId,
                                        const std::function<bool(const std::string&)>& isRoom,
                                        std::optional<int> slot) {
  auto parameters = New<ParametersDataCollection>();
  // Without a slot the 0 does not affect the result, since `holds` then accepts each row
  // unevaluated.
  parameters->SetInt(LootConstants::LevelIndex, slot.value_or(0));
  (*parameters->StringArrays)[LootConstants::UsedRoomsList] = "";
  parameters->SortParamsByLength();
  LootValueCalculator calculator(parameters);
  // A flag that the slot alone cannot tell, since it names more of the player's state, may hold.
  const auto holds = [&](const LootRow& row) { return !slot || calculator.TryEvaluate(row.isActive).value_or(1) != 0; };
  // Two chests that hold each other are each opened once, so the recursion ends.
  std::set<std::string> found, opened;
  const std::function<void(const std::string&)> open = [&](const std::string& id) {
    const Ref<LootChest> chest = pools.GetById(id);
    if (!chest || !opened.insert(id).second) return;
    for (const Shared<LootRow>& row : chest->GetList()) {
      if (!holds(*row)) continue;
      if (isRoom(row->ID))
        found.insert(row->ID);
      else
        open(row->ID);
    }
  };
  open(chestId);
  return found;
}

}  // namespace torvane
