#pragma once

#include "engine/inject/inject.h"
#include "game/loot/calculator/loot_results.h"

namespace torvane {

class ChestsInChaptersConfig;
class EquipForceConfig;
class InventoryManager;
class LocalDataBase;
class ParametersDataCollection;
class SaveGame;
class StageLevelPresetsCollection;
class ThemedEventsManager;

/// The rows drawn from a chest of room names, and the parameters that they were drawn with.
struct RoomDraw {
  LootRows Rows;
  Shared<ParametersDataCollection> Parameters;
};

/// Resolves chests and evaluates loot expressions against the player's present state. Each query gathers that state
/// into fresh parameters and runs a new `LootValueCalculator` over them.
class LootValueCalculatorService : public Object {
 public:
  LootCounts GetLoot(Ref<LocalDataBase> localDataBase, const std::string& chestId, const ChestSheet& config);
  std::vector<LootEntry> GetLootWithDuplicates(Ref<LocalDataBase> localDataBase, const std::string& chestId,
                                               const ChestSheet& config);
  Shared<LootTreeLeaf> GetLootAsTree(Ref<LocalDataBase> localDataBase, const std::string& chestId,
                                     const ChestSheet& config);
  std::vector<LootWithProbability> GetLootProbabilities(Ref<LocalDataBase> localDataBase, const std::string& chestId,
                                                        const ChestSheet& config);
  std::vector<std::string> GetAllItemsFromRootLevel(Ref<LocalDataBase> localDataBase, const std::string& chestId,
                                                    const ChestSheet& config);
  /// Draws from a chest whose rows are room names. An unknown chest is logged and gives no rows.
  RoomDraw GetLevelName(Ref<LocalDataBase> localDataBase, const std::string& chestId, const ChestSheet& config,
                        int levelIndex, bool useUsedRoomsList);
  /// Sees "LevelIndex" as 0.
  float EvaluateExpression(const std::string& expression, Ref<LocalDataBase> localDataBase);
  void LogParameters(Ref<LocalDataBase> localDataBase);

  Shared<ParametersDataCollection> GetParametersForCalculator(Ref<LocalDataBase> localDataBase, int levelIndex,
                                                              bool useUsedRoomsList);

  /// Nothing for a text without groups. Throws for a group that is unknown, repeated or without a value.
  static std::optional<CalculatorFunctionResult> ParseParametrizedFunction(std::string_view str);
  /// Throws for a call that lacks a group that its function reads, such as `ItemCount` without `{Item=...}`.
  static void ExpectNeededGroups(const CalculatorFunctionResult& call);

 private:
  Shared<ParametersDataCollection> GetCurrentParameters(const Ref<LocalDataBase>& localDataBase);
  void AddForceParameters(ParametersDataCollection& parameters, const Ref<LocalDataBase>& localDataBase) const;
  void AddProgressParameters(ParametersDataCollection& parameters, const Ref<LocalDataBase>& localDataBase,
                             int levelIndex) const;
  void AddFeatureParameters(ParametersDataCollection& parameters, const Ref<LocalDataBase>& localDataBase) const;
  void AddAbilitiesParameters(ParametersDataCollection& parameters, const Ref<LocalDataBase>& localDataBase) const;
  void AddFunctions(ParametersDataCollection& parameters, const Ref<LocalDataBase>& localDataBase);
  int GetStageReachedMax(bool isHardMode) const;
  int GetSumRoomCompleteCounter(const Ref<LocalDataBase>& localDataBase) const;

  Inject<SaveGame> _saveGame;
  Inject<StageLevelPresetsCollection> _stageLevelPresetsCollection;
  Inject<ChestsInChaptersConfig> _chestsInChaptersConfig;
  Inject<InventoryManager> _inventoryManager;
  Inject<EquipForceConfig> _equipForceConfig;
  InjectLazy<ThemedEventsManager> _themedEventsManager;
};

}  // namespace torvane
