/*
 * Picks the level list for the current game mode; tutorial and prologue are tested first, so hard
 * mode cannot override them.
 */
#include "game/battle/room/campaign_levels.h"

#include "?HardModeManager LocalDataBase StageLevelsConfig"

namespace torvane {

Ref<StageLevelsConfig> CampaignLevels::Current() const {
  if (_localDb->GameModeStates == GameModeState::Tutorial) return _tutorialLevelsConfig;
  if (_localDb->GameModeStates == GameModeState::Prologue) return _prologueLevelsConfig;
  return _hardModeManager->IsActiveMode() ? _hardModeLevelsConfig : Chapters;
}

}  // namespace torvane
