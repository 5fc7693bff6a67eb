/*
 * Draws abilities from the chests through the loot calculator and books each pick in the pool's
 * counters. The draws pass the local data base to the calculator, and an unknown chest is turned
 * away before the calculator is asked. `InitializePoolData` runs on injection, and has to come
 * before a pick or a shown ability, as both write to `PoolData`.
 */
#include "game/effects/abilities/abilities_pool_manager.h"

#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_configs.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/loot/calculator/loot_value_calculator_service.h"
#include "game/loot/chests/directional_lootbox_config.h"

namespace torvane {

// Starts over with a new pool object, so a handle to the old one no longer sees the counters in
// use.
void AbilitiesPoolManager::InitializePoolData() {
  PoolData = New<AbilitiesPoolData>();
  PoolData->AddTokenParams();
  PoolData->AddNPCParams();
  PoolData->AddAbilitiesParameters(*_abilitiesTokenConfig);
}

// Takes only the first name of the draw. An unknown chest gives an empty name even with
// `isViewException`.
std::string AbilitiesPoolManager::GetPassiveAbility(const std::string& chestId, bool isViewException) {
  if (!_abilitiesConfig->Contains(chestId)) return {};
  const LootCounts loot = _lootCalculatorService->GetLoot(_localDataBase.Value(), chestId, _abilitiesConfig);
  const std::string name = loot.empty() ? "" : loot.begin()->first;
  if (name.empty() && isViewException) {
    _lootCalculatorService->LogParameters(_localDataBase.Value());
    throw std::runtime_error("No passive ability found in chest " + chestId);
  }
  return name;
}

std::vector<LootEntry> AbilitiesPoolManager::GetCardsFromChest(const std::string& chestId) {
  if (!_abilitiesConfig->Contains(chestId)) return {};
  return _lootCalculatorService->GetLootWithDuplicates(_localDataBase.Value(), chestId, _abilitiesConfig);
}

Shared<LootTreeLeaf> AbilitiesPoolManager::GetCardsFromChestWithFakes(const std::string& lootId) {
  if (!_abilitiesConfig->Contains(lootId)) return nullptr;
  return _lootCalculatorService->GetLootAsTree(_localDataBase.Value(), lootId, _abilitiesConfig);
}

bool AbilitiesPoolManager::IsStringAbility(const std::string& name) const {
  return _effectBook->GetConfigByName(name) != nullptr;
}

// Costs add up with each pick: an ability costing 2 `tokenMagic`, picked twice, adds 4 there, 2 to
// its total and two records.
void AbilitiesPoolManager::PickAbility(std::string_view abilityName, AbilitySource source) {
  PoolData->AddPickedAbility(abilityName, source);
  if (const std::optional<AbilityTokenCost> cost = _abilitiesTokenConfig->GetTokens(abilityName)) {
    for (const Shared<ParameterInt>& token : cost->Tokens) IncreaseIntValue(token->Key, token->Value);
  }
  IncreaseIntValue(PoolConstants::TotalPrefix + std::string(abilityName), 1);
}

}  // namespace torvane
