/*
 * Resolves a chest into loot: Select picks rows by chance and at most one by weight, and the
 * chests among them are opened in turn, depth first. The flat queries go through ComputeDrop and
 * ComputeChest, the tree through ComputeChestAsTree, which follows the same steps but keeps a node
 * for each opening. Two pieces of state link the steps: the LootString parameter, which rows are
 * checked against to avoid duplicates, and the chain of open chests, which stops a chest from
 * opening itself. Counts of granted loot are drawn once the selection is complete.
 */
#include <cmath>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "engine/base/strings.h"
#include "game/core/cashed_random_generator.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/loot/calculator/expression_rewriting.h"
#include "game/loot/calculator/loot_constants.h"
#include "game/loot/calculator/loot_value_calculator.h"
#include "game/save/consumables/consumables_info.h"

namespace torvane {

namespace {

constexpr char kLogPrefix[] = "[AutoBalance]";

// Weights this close to zero, on either side, do not compete, and a total this small gives no draw
// at all.
constexpr float kNegligibleWeight = 1e-4f;
constexpr char kFakeSharperChest[] = "Sharp_Fake_Chest";

struct Candidate {
  Shared<LootRow> row;
  float weight = 0;
};

float TotalWeight(const std::vector<Candidate>& candidates) {
  float total = 0;
  // DrawCandidate adds the weights in this same order, so without negative weights its running sum
  // ends on this total and the last candidate can still be reached despite rounding.
  for (const Candidate& candidate : candidates) total += candidate.weight;
  return total;
}

/// Draws one candidate by weight and removes it. Empty when negative weights leave the draw without a winner.
Shared<LootRow> DrawCandidate(std::vector<Candidate>& candidates) {
  const float total = TotalWeight(candidates);
  const float drawn = CashedRandomGenerator::RangeFloat(0, total);
  float sum = 0;
  for (auto candidate = candidates.begin(); candidate != candidates.end(); ++candidate) {
    // With weights 1 and 3, a draw of 0.7 stops at the first, whose sum is 1, and a draw of 2.5
    // passes it and stops at the second, whose sum is 4.
    sum += candidate->weight;
    if (sum < drawn) continue;
    Shared<LootRow> row = candidate->row;
    candidates.erase(candidate);
    return row;
  }
  LogError("first summ {:.20f}", total);
  LogError("second summ {:.20f}", sum);
  LogError("random value {:.20f}", drawn);
  return nullptr;
}

void LogDrops(const LootRows& rows) {
  for (const auto& row : rows)
    LogInfo("{} Drop={} (Chance={}; Weight={})", kLogPrefix, row->ID, row->chance, row->weight);
}

void LogCondition(const LootRow& row) {
  LogInfo("{} Condition={}  (Chance={}; Weight={})", kLogPrefix, row.ID, row.chance, row.weight);
}

LootRows RowsOrLogMissing(const std::string& chestId, const ChestSheet& config) {
  if (const Ref<LootChest> chest = config->GetById(chestId)) return chest->GetList();
  LogError("Chest {} not found in DirectionalLootboxConfig", chestId);
  return {};
}

void GetFakeChestItems(const LootTreeLeaf& node, std::vector<std::string>& abilities) {
  if (!node.LootRows.empty() && !Contains(abilities, node.LootRows.front()->ID))
    abilities.push_back(node.LootRows.front()->ID);
  for (const Shared<LootTreeLeaf>& child : node.Children) GetFakeChestItems(*child, abilities);
}

}  // namespace

LootCounts LootValueCalculator::GetLoot(const std::string& chestId, const ChestSheet& config,
                                        std::string_view lootInitialString) {
  const std::optional<LootRows> rows = ComputeDrop(chestId, config, lootInitialString);
  if (!rows) return {{chestId, 1}};
  LootCounts loot;
  // Counts are drawn for the keys as written and merged after their groups are evaluated: 2 of
  // `x{Level=1+1}` and 3 of `x{Level=2}` come out as 5 of `x{Level=2}`.
  for (const auto& [key, count] : DrawCounts(*rows)) loot[CalculateAdditiveParams(key)] += count;
  return loot;
}

std::vector<LootEntry> LootValueCalculator::GetLootWithDuplicates(const std::string& chestId, const ChestSheet& config,
                                                                  std::string_view lootInitialString) {
  const std::optional<LootRows> rows = ComputeDrop(chestId, config, lootInitialString);
  if (!rows) return {{chestId, 1}};
  std::vector<LootEntry> loot;
  for (const Shared<LootRow>& row : *rows) loot.push_back({CalculateAdditiveParams(row->ID), GetRandomCount(*row)});
  return loot;
}

Shared<LootTreeLeaf> LootValueCalculator::GetLootAsTree(const std::string& chestId, const ChestSheet& config,
                                                        std::string_view lootInitialString) {
  const Ref<LootChest> chest = config->GetById(chestId);
  if (!chest) throw std::invalid_argument("There is no chest with ID " + chestId);
  _parametersDataCollection->SetString(LootString, lootInitialString);

  Shared<LootTreeLeaf> root = New<LootTreeLeaf>(chestId, nullptr);
  // The root itself grants nothing; it holds the chest's node as its only child, and walks up the
  // parents end at it.
  root->Children.push_back(ComputeChestAsTree(chest, nullptr, root, config));
  LogDrops(root->Children.front()->LootRows);
  GetCountForLootTree(*root);
  return root;
}

std::vector<LootWithProbability> LootValueCalculator::GetLootProbabilities(const std::string& chestId,
                                                                           const ChestSheet& config) {
  std::vector<LootWithProbability> preview;
  float totalWeight = 0;
  for (const Shared<LootRow>& row : RowsOrLogMissing(chestId, config)) {
    // A nested chest is shown by the first thing that it happens to give.
    const std::optional<LootRows> nested = ComputeChest(row->ID, config);
    if (nested ? nested->empty() : !CheckItemIsActiveAndNotDuplicated(*row)) continue;
    const LootRow& shown = nested ? *nested->front() : *row;
    // Probability holds the raw weight until the total is known; weights 1 and 3 then become 25
    // and 75. A row picked by chance has a weight of 0 and so shows 0 percent.
    preview.push_back({shown.ID, GetRandomCount(shown), GetWeight(*row)});
    totalWeight += preview.back().Probability;
  }
  for (LootWithProbability& entry : preview)
    entry.Probability = totalWeight == 0 ? 0 : entry.Probability * 100 / totalWeight;
  return preview;
}

std::vector<std::string> LootValueCalculator::GetAllItemsFromFirstLevel(const std::string& chestId,
                                                                        const ChestSheet& config) {
  std::vector<std::string> ids;
  for (const Shared<LootRow>& row : RowsOrLogMissing(chestId, config)) {
    if (CheckItemIsActiveAndNotDuplicated(*row)) ids.push_back(row->ID);
  }
  return ids;
}

std::optional<LootRows> LootValueCalculator::ComputeChest(const std::string& chestId, const ChestSheet& config) {
  const Ref<LootChest> chest = config->GetById(chestId);
  return chest ? std::optional(ComputeChest(chest, config)) : std::nullopt;
}

LootRows LootValueCalculator::ComputeChest(const Ref<LootChest>& chest, const ChestSheet& config) {
  // Has to stand before Select, which skips rows that lead back to a chest in this chain. The
  // guard takes it off again afterwards, so the same chest may still be opened twice side by side.
  _openChests.push_back(chest->ID());
  const ScopeGuard close([this] { _openChests.pop_back(); });

  Selection selection = Select(*chest, config);
  for (const Shared<LootRow>& row : selection.nestedChests) {
    LogCondition(*row);
    // The number of openings is drawn once, and 0 or less opens nothing. Each opening selects
    // afresh and sees what earlier ones granted. The lookup succeeds, since Select found the same
    // ID in the sheet.
    for (int openings = GetRandomCount(*row); openings > 0; --openings) {
      std::ranges::copy(ComputeChest(config->GetById(row->ID), config), std::back_inserter(selection.loot));
    }
  }
  return selection.loot;
}

Shared<LootTreeLeaf> LootValueCalculator::ComputeChestAsTree(const Ref<LootChest>& chest, const Ref<LootRow>& lootRow,
                                                             const Ref<LootTreeLeaf>& parent,
                                                             const ChestSheet& config) {
  _openChests.push_back(chest->ID());
  const ScopeGuard close([this] { _openChests.pop_back(); });

  const Selection selection = Select(*chest, config);
  Shared<LootTreeLeaf> node = New<LootTreeLeaf>(chest->ID(), parent);
  // Set before nested chests are resolved, because RecordShownCards reads it from their nodes
  // while walking up. The outermost chest has no row and so no mark.
  node->IsCheckViewSharpList = lootRow && lootRow->IsCheckViewSharpList();
  node->LootRows = selection.loot;

  for (const Shared<LootRow>& row : selection.nestedChests) {
    LogCondition(*row);
    const Shared<LootTreeLeaf> rowNode = node->Children.emplace_back(New<LootTreeLeaf>(row->ID, node));
    for (int openings = GetRandomCount(*row); openings > 0; --openings) {
      rowNode->Children.push_back(ComputeChestAsTree(config->GetById(row->ID), row, node, config));
    }
    if (row->ID == kFakeSharperChest) {
      std::vector<std::string> abilities;
      GetFakeChestItems(*rowNode, abilities);
      LogInfo("{} Sharp_Fake_Abilities={}", kLogPrefix, Join(" ", abilities));
    }
  }
  RecordShownCards(node);
  return node;
}

std::optional<LootRows> LootValueCalculator::ComputeDrop(const std::string& chestId, const ChestSheet& config,
                                                         std::string_view lootInitialString) {
  // Starts the list afresh, so loot from an earlier call counts as granted only if the caller
  // passes it in.
  _parametersDataCollection->SetString(LootString, lootInitialString);
  std::optional<LootRows> rows = ComputeChest(chestId, config);
  if (rows) LogDrops(*rows);
  return rows;
}

LootValueCalculator::Selection LootValueCalculator::Select(const LootChest& chest, const ChestSheet& config) {
  const LootRows rows = chest.GetList();
  LootRows selected = ComputeChances(rows);
  if (Shared<LootRow> weighted = ComputeWeightOpt(rows)) selected.push_back(std::move(weighted));

  Selection selection;
  // The selected rows were checked against the list as it stood before this chest. It is written
  // back before any nested chest opens, so nested chests are checked against these rows too.
  std::string granted = _parametersDataCollection->StringOr(LootString);
  for (const Shared<LootRow>& row : selected) {
    if (!config->GetById(row->ID)) {
      selection.loot.push_back(row);
      // The spaces keep neighbouring IDs from running together into a name that was never granted.
      granted += " " + row->ID + " ";
    } else if (Contains(_openChests, row->ID)) {
      LogError("{} Chest {} reaches itself through {}; the row is skipped", kLogPrefix, row->ID, chest.ID());
    } else {
      selection.nestedChests.push_back(row);
    }
  }
  _parametersDataCollection->SetString(LootString, granted);
  return selection;
}

LootRows LootValueCalculator::ComputeChances(const LootRows& rows) {
  LootRows selected;
  for (const Shared<LootRow>& row : rows) {
    const float chance = row->chance.empty() ? 0 : EvaluateExpression(row->chance);
    // The order of the tests fixes the use of random numbers: a row with a positive chance takes
    // one draw, active or not, and other rows take none. A chance of 0.25 passes on draws up to
    // 0.25.
    if (chance > 0 && chance >= CashedRandomGenerator::RangeFloat(0, 1) && CheckItemIsActiveAndNotDuplicated(*row))
      selected.push_back(row);
  }
  return selected;
}

Shared<LootRow> LootValueCalculator::ComputeWeightOpt(const LootRows& rows) {
  std::vector<Candidate> candidates;
  for (const Shared<LootRow>& row : rows) {
    const float weight = GetWeight(*row);
    if (std::abs(weight) > kNegligibleWeight) candidates.push_back({row, weight});
  }
  // Chance rows have weight 0 and never became candidates, so a chest without weighted rows ends
  // here with no draw.
  if (std::abs(TotalWeight(candidates)) <= kNegligibleWeight) return nullptr;

  // All are drawn before any is checked, so the random source advances alike whatever is active.
  LootRows order;
  while (!candidates.empty()) {
    if (!order.emplace_back(DrawCandidate(candidates))) return nullptr;
  }
  // An inactive winner passes its place to the next one drawn, so active rows keep their relative
  // odds: with weights 1, 1 and 2 and the last inactive, the others have even odds.
  const auto first =
      std::ranges::find_if(order, [this](const auto& row) { return CheckItemIsActiveAndNotDuplicated(*row); });
  return first == order.end() ? nullptr : *first;
}

bool LootValueCalculator::CheckItemIsActiveAndNotDuplicated(const LootRow& row) {
  const bool granted = _parametersDataCollection->StringOr(LootString).find(row.ID) != std::string::npos;
  if (granted && !ConsumablesInfo::IsStringConsumable(row.ID)) return false;
  return EvaluateExpression(row.isActive) > 0;
}

float LootValueCalculator::GetWeight(const LootRow& row) {
  // A chance written as the number 0, in whatever form ("0.0", "0,00"), is none. An expression is a chance even where
  // it comes to 0: a row's kind does not change with the parameters of the moment.
  const bool hasNoChance = row.chance.empty() || PlainNumber(row.chance) == 0.0f;
  return hasNoChance ? EvaluateExpression(row.weight) : 0;
}

int LootValueCalculator::GetRandomCount(const LootRow& row) {
  const float min = EvaluateExpression(row.minCount);
  const float max = EvaluateExpression(row.maxCount);
  // Rounds up: between 1 and 3, a draw of 1.2 gives 2 and one of 2.5 gives 3. Equal bounds of 2
  // give 2.
  return ToInt(std::ceil(CashedRandomGenerator::RangeFloat(min, max)));
}

LootCounts LootValueCalculator::DrawCounts(const LootRows& rows) {
  LootCounts counts;
  for (const Shared<LootRow>& row : rows) counts[row->ID] += GetRandomCount(*row);
  return counts;
}

std::string LootValueCalculator::CalculateAdditiveParams(const std::string& lootKey) {
  if (lootKey.find(FunctionBeginSymbol) == lootKey.npos) return lootKey;
  ExpressionRewriting::Groups groups(lootKey);
  for (auto& [key, value] : groups.Values) value = FormatNumber(EvaluateExpression(value));
  return groups.ToString();
}

void LootValueCalculator::GetCountForLootTree(LootTreeLeaf& lootTree) {
  // Children come first, so counts are drawn from the innermost chests outwards; changing this
  // changes which random number each row gets.
  for (const Shared<LootTreeLeaf>& child : lootTree.Children) GetCountForLootTree(*child);
  lootTree.Loot = DrawCounts(lootTree.LootRows);
}

void LootValueCalculator::RecordShownCards(const Ref<LootTreeLeaf>& node) {
  std::string* shown = _parametersDataCollection->StringArrays->Find(LootConstants::ViewSharpList);
  // Without the list there is nothing to record into. A chest that granted only nested chests adds
  // nothing itself, as their own nodes have already been through here.
  if (!shown || node->LootRows.empty()) return;

  std::string cards;
  for (const Shared<LootRow>& row : node->LootRows) {
    if (row->IsCheckViewSharpList()) cards += " " + row->ID + " ";
  }
  // A card that is a chest is known by the name of that chest.
  for (Ref<LootTreeLeaf> above = node; above && cards.empty(); above = above->Parent) {
    if (above->IsCheckViewSharpList) cards = " " + above->BoxName + " ";
  }
  if (cards.empty()) return;
  *shown += cards;
  // Cached results that used the list hold its old words and must be evaluated again.
  RemoveParamFromCache(LootConstants::ViewSharpList);
}

}  // namespace torvane
