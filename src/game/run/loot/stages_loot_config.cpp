/*
 * Loads weighted loot tables from a sheet page and draws from them. `UpdateData` rebuilds the list
 * of tables and totals each one's weights, which `GetLoot` then relies on for its draw.
 * `GetFirstLoot` uses no chance at all: it shows what a table stands for.
 */
#include "game/run/loot/stages_loot_config.h"

#include "game/core/cashed_random_generator.h"
#include "game/inventory/items/serializable_item.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/consumables/consumables_info.h"

namespace torvane {

TORVANE_TYPE(StagesLootConfig);

// Must run again after a change to the entries or their weights, as `GetLoot` draws by the stored
// total.
void LootConfig::UpdateTotalWeight() {
  TotalWeight = 0;
  for (const LootProbability& entry : ItemsProbability) TotalWeight += entry.Weight;
}

// Two draws: one for whether anything drops, one for what. With weights 50, 30 and 20, a draw of
// 60 passes the first entry, leaves 10, and takes the second.
std::optional<LootProbability> LootConfig::GetLoot() const {
  if (CashedRandomGenerator::RangeFloat(0, 1) > DropProbability) return std::nullopt;
  int draw = CashedRandomGenerator::RangeInt(0, TotalWeight);
  for (const LootProbability& entry : ItemsProbability) {
    if (draw < entry.Weight) return entry;
    draw -= entry.Weight;
  }
  // Reached when no entry covers the draw, as with an empty list.
  return std::nullopt;
}

Shared<SerializableItem> LootConfig::GetFirstLoot() const {
  return ItemsProbability.empty() ? nullptr
                                  : New<SerializableItem>(ItemsProbability.front().Id, ItemsProbability.front().Amount);
}

Shared<SerializableItem> ConsumablesLootConfig::GetFirstLoot() const {
  if (!ItemsProbability.empty() || !ConsumablesReward) return nullptr;
  // The order decides: a reward of both gold and gems is shown as gold alone.
  for (const char* name : {ConsumableNames::Gold, ConsumableNames::Gems, ConsumableNames::Energy}) {
    if (const float amount = ConsumablesReward->GetConsumableFloat(name); amount > 0)
      return New<SerializableItem>(name, ToInt(amount));
  }
  return nullptr;
}

void StagesLootConfig::UpdateData(Action<> callback) {
  enum Column { kName = 1, kChance, kId, kWeight, kAmount };
  // Below the row of headings.
  constexpr int kFirstRow = 2;
  const SheetPage& page = Page(FirstPageId());
  LootConfigs.clear();
  int row = kFirstRow;
  while (!page.Cell(row, kName).empty() && !page.Cell(row, kId).empty()) {
    LootConfig& table = *LootConfigs.emplace_back(New<LootConfig>());
    table.DropProbability = page.Float(row, kChance);
    do {
      // The fields go in as id, amount, weight, while the page has weight before amount.
      table.ItemsProbability.push_back({page.Cell(row, kId), page.Int(row, kAmount), page.Int(row, kWeight)});
      // The named row is itself the first entry. If rows 2 and 5 are named, rows 2 to 4 make one
      // table and row 5 begins the next.
      ++row;
    } while (page.Cell(row, kName).empty() && !page.Cell(row, kId).empty());
    table.UpdateTotalWeight();
  }
  page.ExpectEnd(row, kId, "a loot");
  callback();
}

}  // namespace torvane
