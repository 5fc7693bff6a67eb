#pragma once

#include <map>
#include <set>

#include "game/loot/calculator/loot_results.h"

namespace torvane {

class ParametersDataCollection;

/// Evaluates loot expressions over one set of parameters, and resolves chests with them. It serves one query: results
/// are cached by text, and what it has granted counts as a duplicate from then on. The order of its random draws is
/// part of its behaviour. See docs/game/loot.md.
class LootValueCalculator : public Object {
 public:
  /// The string parameter that lists the loot granted so far.
  static constexpr char LootString[] = "LootString";
  static constexpr char FunctionBeginSymbol[] = "{";

  explicit LootValueCalculator(Shared<ParametersDataCollection> parameters);

  /// Never throws: a text that cannot be evaluated is logged and gives 0.
  float EvaluateExpression(const std::string& expression);
  /// As `EvaluateExpression`, but a text that cannot be evaluated throws, and nothing is logged.
  float EvaluateOrThrow(const std::string& expression);
  /// As `EvaluateOrThrow`, but a text that the evaluator cannot read once its parameters, word tests, powers and calls
  /// are rewritten, such as one that names a parameter not given, gives nothing. A malformed power or call group, or a
  /// registered function that fails, still throws.
  std::optional<float> TryEvaluate(const std::string& expression);
  /// Records that the result of the expression `key` depends on the parameter or call `value`.
  void AddToCache(const std::string& value, const std::string& key) { _paramToCacheDictionary[value].insert(key); }
  /// Drops the cached results that depend on a parameter.
  void RemoveParamFromCache(const std::string& key);

  /// An id that is no chest gives itself, once.
  LootCounts GetLoot(const std::string& chestId, const ChestSheet& config, std::string_view lootInitialString = {});
  /// As `GetLoot`, with one entry for each granted row.
  std::vector<LootEntry> GetLootWithDuplicates(const std::string& chestId, const ChestSheet& config,
                                               std::string_view lootInitialString = {});
  /// Throws for an unknown chest.
  Shared<LootTreeLeaf> GetLootAsTree(const std::string& chestId, const ChestSheet& config,
                                     std::string_view lootInitialString = {});
  /// These two log an unknown chest and give nothing.
  std::vector<LootWithProbability> GetLootProbabilities(const std::string& chestId, const ChestSheet& config);
  std::vector<std::string> GetAllItemsFromFirstLevel(const std::string& chestId, const ChestSheet& config);

  /// The granted rows, with nested chests opened; nothing for an unknown chest.
  std::optional<LootRows> ComputeChest(const std::string& chestId, const ChestSheet& config);
  LootRows ComputeChest(const Ref<LootChest>& chest, const ChestSheet& config);

 private:
  /// The rows that one chest grants, in the order of their selection.
  struct Selection {
    LootRows loot;
    LootRows nestedChests;
  };

  /// `named` is left as the text that a failure names.
  float EvaluateOrThrow(const std::string& expression, std::string& named);
  /// A cached result, or a plain number, which is cached.
  std::optional<float> Known(const std::string& expression);
  /// A text that is a number, with a point or a comma for its decimal mark.
  static std::optional<float> PlainNumber(const std::string& text);
  /// The text for the final evaluator: parameters, word tests, powers and calls rewritten. `named` as above.
  std::string Rewrite(const std::string& expression, std::string& named);
  void DebugLogParams() const;
  void ReplaceParams(std::string& text, const std::string& keyForCache);
  void ReplaceFunctions(std::string& text, const std::string& keyForCache);

  LootRows ComputeChances(const LootRows& rows);
  Shared<LootRow> ComputeWeightOpt(const LootRows& rows);
  bool CheckItemIsActiveAndNotDuplicated(const LootRow& row);
  float GetWeight(const LootRow& row);
  int GetRandomCount(const LootRow& row);
  std::string CalculateAdditiveParams(const std::string& lootKey);
  Selection Select(const LootChest& chest, const ChestSheet& config);
  std::optional<LootRows> ComputeDrop(const std::string& chestId, const ChestSheet& config,
                                      std::string_view lootInitialString);
  LootCounts DrawCounts(const LootRows& rows);
  Shared<LootTreeLeaf> ComputeChestAsTree(const Ref<LootChest>& chest, const Ref<LootRow>& lootRow,
                                          const Ref<LootTreeLeaf>& parent, const ChestSheet& config);
  void GetCountForLootTree(LootTreeLeaf& lootTree);
  void RecordShownCards(const Ref<LootTreeLeaf>& node);

  Shared<ParametersDataCollection> _parametersDataCollection;
  std::map<std::string, float> _expressionCache;
  std::map<std::string, std::set<std::string>> _paramToCacheDictionary;
  /// The chain of chests being resolved, outermost first.
  std::vector<std::string> _openChests;
};

}  // namespace torvane
