/*
 * Exchanges the selected boosters for effects: each costs one consumable and draws one random
 * effect, and a single purchase event covers them all.
 */
#include "game/run/boosters_manager.h"

#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"
#include "game/data/local_data_base.h"
#include "game/run/modifiers/boosters_config.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/save_game.h"

namespace torvane {

std::vector<std::pair<std::string, std::string>> BoostersManager::GetAppliedBoosters() {
  // In other modes the selection stays untouched, so nothing is spent and the choice is still
  // there for a later call.
  if (_localDataBase->GameModeStates != GameModeState::Normal || _selectedBoosters.empty()) return {};

  std::vector<std::pair<std::string, std::string>> applied;
  const auto spent = New<ConsumablesInfo>();
  for (const BoosterType type : _selectedBoosters) {
    const std::string name = ConsumableNames::BoosterTypeToName(type);
    spent->AddConsumable(name, 1);
    _saveGame->Consumables->RemoveConsumable(name, 1);
    applied.emplace_back(name, _boostersConfig->GetRandomEffect(type));
  }
  // With the selection emptied, a second call returns at the top and spends nothing more.
  ClearBoosters();
  _analytics->LogInAppPurchase("BOOSTERS", EventConstants::PURCHASE_TYPE_ID::BOOSTERS, 1,
                               EventsHelper::CreateConsumablesParameters(spent));
  return applied;
}

}  // namespace torvane
