#include "game/run/run_analytics.h"

#include "?IAnalytics LocalDataBase AbilitiesPoolManager"

namespace torvane {

void LogBattleSessionEnd(const Ref<LocalDataBase>& localDataBase, EventConstants::COMPLETION_STATUS status, const Ref<RewardData>& rewardData) {
  IAnalytics& analytics = *localDataBase->Analytics;
  AbilitiesPoolData& pool = *localDataBase->AbilitiesPoolManager->PoolData;
  analytics.LogBattleSessionEnd(localDataBase, status);
  analytics.LogBattleSessionEndAbilities(pool.PickedAbilities);
  analytics.LogBattleSessionEndAbilitiesStats(pool.GetAbilityTokens());
  analytics.LogBattleSessionEndStats(rewardData);
}

}  // namespace torvane
