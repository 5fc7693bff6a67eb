#include "game/run/run_analytics.h"

#include "game/analytics/analytics.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_manager.h"

namespace torvane {

void LogBattleSessionEnd(const Ref<LocalDataBase>& localDataBase, EventConstants::COMPLETION_STATUS status,
                         const Ref<RewardData>& rewardData) {
  IAnalytics& analytics = *localDataBase->Analytics;
  AbilitiesPoolData& pool = *localDataBase->AbilitiesPoolManager->PoolData;
  analytics.LogBattleSessionEnd(localDataBase, status);
  analytics.LogBattleSessionEndAbilities(pool.PickedAbilities);
  analytics.LogBattleSessionEndAbilitiesStats(pool.GetAbilityTokens());
  analytics.LogBattleSessionEndStats(rewardData);
}

}  // namespace torvane
