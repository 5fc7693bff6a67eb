#pragma once

#include "game/effects/abilities/abilities_pool_data.h"
#include "game/loot/calculator/loot_results.h"

namespace torvane {

class AbilitiesTokenCostConfig;
class DirectionalLootboxConfig;
class EffectsBook;
class LocalDataBase;
class LootValueCalculatorService;

/// Draws the abilities that a run offers, and records the picks. The chances are in the ability chests, whose rows
/// read the pool's counters.
class AbilitiesPoolManager : public Object {
 public:
  void OnInjected() override { InitializePoolData(); }
  void InitializePoolData();

  /// Empty for an unknown chest. An empty draw throws with `isViewException`, and is empty without.
  std::string GetPassiveAbility(const std::string& chestId, bool isViewException);
  /// Repeats are kept. Both are empty for an unknown chest.
  std::vector<LootEntry> GetCardsFromChest(const std::string& chestId);
  Shared<LootTreeLeaf> GetCardsFromChestWithFakes(const std::string& lootId);
  /// Tells ability cards from other loot.
  bool IsStringAbility(const std::string& name) const;

  void AddShownAbility(std::string name, AbilitySource source) {
    PoolData->ShownAbilities.push_back({std::move(name), source});
  }
  void ClearShownAbilities() { PoolData->ShownAbilities.clear(); }
  /// An ability without a row of token costs costs none.
  void PickAbility(std::string_view abilityName, AbilitySource source);
  void IncreaseIntValue(std::string_view key, int delta) { PoolData->GetIntParam(key)->Value += delta; }
  void Reset() {
    if (PoolData) PoolData->Reset();
  }

  Shared<AbilitiesPoolData> PoolData;

 private:
  Inject<DirectionalLootboxConfig> _abilitiesConfig{"AbilitiesLootboxConfig"};
  Inject<EffectsBook> _effectBook;
  Inject<AbilitiesTokenCostConfig> _abilitiesTokenConfig;
  InjectLazy<LootValueCalculatorService> _lootCalculatorService;
  InjectLazy<LocalDataBase> _localDataBase;
};

}  // namespace torvane
