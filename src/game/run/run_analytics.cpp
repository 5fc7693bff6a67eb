/*
 * Sends the closing events of a run at most once, with the run's own flag turning away later
 * calls.
 */
#include "game/run/run_analytics.h"

#include "game/analytics/analytics.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"

namespace torvane {

void LogBattleSessionEnd(const Ref<LocalDataBase>& localDataBase, EventConstants::COMPLETION_STATUS status,
                         const Ref<RewardData>& rewardData) {
  PlayerProgress& run = *localDataBase->PlayerProgress;
  if (run.IsEndReported) return;
  IAnalytics& analytics = *localDataBase->Analytics;
  AbilitiesPoolData& pool = *localDataBase->AbilitiesPoolManager->PoolData;
  analytics.LogBattleSessionEnd(localDataBase, status);
  analytics.LogBattleSessionEndAbilities(pool.PickedAbilities);
  analytics.LogBattleSessionEndAbilitiesStats(pool.GetAbilityTokens());
  analytics.LogBattleSessionEndStats(rewardData);
  // Set only after the events are sent: an exception from one of them leaves the run unreported,
  // and the next call starts again from the first event.
  run.IsEndReported = true;
  PlayerProgressManager::MarkEndReported();
}

}  // namespace torvane
