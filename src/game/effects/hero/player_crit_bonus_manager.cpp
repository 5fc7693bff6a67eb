/*
 * Sums two separate tag sets, one for chance and one for coefficient, on each call, so nothing is
 * cached.
 */
#include "game/effects/hero/player_crit_bonus_manager.h"

#include "game/data/local_data_base.h"
#include "game/run/player_progress.h"

namespace torvane {

// The injected link must already be set here.
void PlayerCritBonusManager::OnInjected() { _localDataBase->PlayerCritBonusManager = this; }

float PlayerCritBonusManager::GetCritBonusChance() const {
  return _localDataBase->PlayerProgress->SumTempCharacteristics(_critBonusChanceTagList);
}

float PlayerCritBonusManager::GetCritBonusCoef() const {
  return _localDataBase->PlayerProgress->SumTempCharacteristics(_critBonusCoefTagList);
}

}  // namespace torvane
