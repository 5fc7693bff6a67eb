/*
 * Passes a room's rewards on to the characteristics manager and, for dropped gold and ore, to the
 * loot controller.
 */
#include "game/run/loot/player_loot_applier.h"

#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/run/loot/loot_controller.h"
#include "game/run/player_progress.h"

namespace torvane {

Task<> PlayerLootApplier::ApplyPlayerAbilitiesAsync(std::string chestName) {
  // The number due is read once, so choices that become ready while these are shown wait for
  // another call.
  for (int due = _localDataBase->PlayerProgress->AbilitiesReadyCount; due > 0; --due)
    co_await _characteristicsManager->ChooseAbilityAsync(chestName);
}

Task<> PlayerLootApplier::ApplyBoosterAbilityAsync() {
  return _characteristicsManager->AddBoosterAbilityAsync(_localDataBase->PlayerEntity);
}

void PlayerLootApplier::CollectDropConsumables() { _lootController->IncreaseSpawnedConsumable(); }

void PlayerLootApplier::UpdateExperience(float expValue) {
  if (expValue > 0) _characteristicsManager->AddExperience(_localDataBase->PlayerEntity, expValue);
}

}  // namespace torvane
