/*
 * Picks the stage list anew on each call from the run's state: tutorial and prologue are tested
 * first, so hard mode counts only outside them.
 */
#include "game/battle/room/levels/campaign_levels.h"

#include "game/config/levels/stage_levels_config.h"
#include "game/data/local_data_base.h"
#include "game/run/modifiers/hard_mode_manager.h"

namespace torvane {

Ref<StageLevelsConfig> CampaignLevels::Current() const {
  if (_localDb->GameModeStates == GameModeState::Tutorial) return _tutorialLevelsConfig;
  if (_localDb->GameModeStates == GameModeState::Prologue) return _prologueLevelsConfig;
  return _hardModeManager->IsActiveMode() ? _hardModeLevelsConfig : Chapters;
}

}  // namespace torvane
