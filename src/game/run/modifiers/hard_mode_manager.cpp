/*
 * Reads and switches the saved flag of hard mode. The flag lives in the save, not here, so the
 * queries follow whatever the save holds. A switch updates the level model before it tells
 * listeners.
 */
#include "game/run/modifiers/hard_mode_manager.h"

#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"
#include "game/data/local_data_base.h"
#include "game/save/save_game.h"

namespace torvane {

bool HardModeManager::IsUnlockedMode() const {
  return _localDataBase->GameModeStates == GameModeState::Normal &&
         EventsHelper::HasBegunChapter(_localDataBase, _stageLevelPresetsCollection, HardModeUnlockChapter);
}

bool HardModeManager::IsActiveMode() const { return _saveGame->HardModeSaveData.IsEnabledMode; }

// With hard mode on, chapter index 5 gives false and 6 gives true; with it off, the answer is
// false throughout.
bool HardModeManager::IsPastHardChapters(int chapterIndex) const {
  return IsActiveMode() && chapterIndex >= MaxHardModeChapter;
}

void HardModeManager::SetActiveMode(bool isActiveMode) {
  // Setting the same value again must neither raise the event nor log a switch.
  if (isActiveMode == IsActiveMode()) return;
  _saveGame->HardModeSaveData.IsEnabledMode = isActiveMode;
  // Comes after the flag and before the event, so listeners find the level model already updated.
  _localDataBase->UpdateLocalDbLevelModel();
  OnHardModeActiveChanged.Raise(isActiveMode);
  _analytics->LogSwitchMode(isActiveMode);
}

}  // namespace torvane
