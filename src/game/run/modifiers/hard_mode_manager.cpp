#include "game/run/modifiers/hard_mode_manager.h"

#include "game/analytics/analytics.h"
#include "game/analytics/analytics_data.h"
#include "game/analytics/events_helper.h"
#include "game/data/local_data_base.h"
#include "game/save/save_game.h"

namespace torvane {

bool HardModeManager::IsUnlockedMode() const {
  if (_localDataBase->GameModeStates != GameModeState::Normal) return false;
  const int chapter = _saveGame->LastUnlockedChapterIndex();
  if (chapter != HardModeUnlockChapter) return chapter > HardModeUnlockChapter;
  if (_saveGame->ChapterTopStageData.GetChapterTopStage(chapter) >= 1) return true;

  const std::vector<int> rooms =
      EventsHelper::GetLevelsIndexesParamForChapter(_localDataBase, _stageLevelPresetsCollection, chapter);
  return !rooms.empty() && _saveGame->AnalyticsData.GetRoomCounter(rooms.front()).RoomStartCounter > 0;
}

bool HardModeManager::IsActiveMode() const { return _saveGame->HardModeSaveData.IsEnabledMode; }

void HardModeManager::SetActiveMode(bool isActiveMode) {
  if (isActiveMode == IsActiveMode()) return;
  _saveGame->HardModeSaveData.IsEnabledMode = isActiveMode;
  _localDataBase->UpdateLocalDbLevelModel();
  OnHardModeActiveChanged.Raise(isActiveMode);
  _analytics->LogSwitchMode(isActiveMode);
}

}  // namespace torvane
