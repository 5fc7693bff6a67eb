#pragma once

#include "game/analytics/event_enums.h"
#include "game/prelude.h"

namespace torvane {

class LocalDataBase;
class RewardData;

/// Reports a run's end: how it ended, the abilities picked, their tokens, and the rewards if any were shown.
void LogBattleSessionEnd(const Ref<LocalDataBase>& localDataBase, EventConstants::COMPLETION_STATUS status,
                         const Ref<RewardData>& rewardData);

}  // namespace torvane
