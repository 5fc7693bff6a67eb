/*
 * Converts between chapter and stage numbers, answers questions about a run's mode and progress,
 * and places grid cells in the world. Stage numbers depend on the mode, whose first stage comes
 * from `FirstStageOf`. World positions depend on the stored scene offset, so `SetMainOffset` has
 * to run before they are calculated, and positions calculated earlier don't follow a later change.
 */
#include "game/core/helpers/stage_helpers.h"

#include "engine/base/per_app.h"
#include "game/analytics/events_helper.h"
#include "game/core/game_constants.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/progression/meta_exp_limits.h"
#include "game/save/save_game.h"

namespace torvane {

namespace Helpers {
namespace {

PerApp<Vector3> environmentSceneOffset;

int FirstStageOf(GameModeState mode) {
  using enum GameModeState;
  if (mode == Normal || mode == Demo || mode == DemoWithoutRecords || mode == Rotational) return ChaptersStartIndex;
  // Any mode not tested above counts from the tutorial's start, so a new mode that plays chapters
  // has to join the list.
  return mode == Prologue ? ProloguesStartIndex : TutorialStartIndex;
}

}  // namespace

// Chapter index 2 is stage 5 in normal mode, and index 1 is stage 2 in the prologue.
int ChapterIndexToStageIndex(int chapterIndex, GameModeState mode) { return chapterIndex + FirstStageOf(mode); }

// Undoes the conversion above only when given the same mode.
int StageIndexToChapterIndex(int stageIndex, GameModeState mode) { return stageIndex - FirstStageOf(mode); }

int GetStageIndex(const Ref<LocalDataBase>& db) {
  return ChapterIndexToStageIndex(
      db->InGame ? db->LevelModel()->CurrentStageIndex : db->saveGame->LastUnlockedChapterIndex(), db->GameModeStates);
}

bool GetCanGetExperienceInChapter(const Ref<LocalDataBase>& db, const Ref<MetaExpLimits>& limits,
                                  const Ref<SaveGame>& saveGame) {
  // The tutorial and the prologue have no cap, so the limits aren't looked up for them.
  if (db->GameModeStates == GameModeState::Tutorial || db->GameModeStates == GameModeState::Prologue) return true;
  // The comparison is strict: a player already at the stage's maximum level gains nothing more.
  return saveGame->PlayerLevel() < MetaExpLimitsHelper::GetMaxMetaLevel(limits, GetStageIndex(db));
}

int GetStageReachedMax(const Ref<SaveGame>& saveGame, const Ref<StageLevelPresetsCollection>& presets,
                       bool isHardMode) {
  // The cheat's value replaces the one from the save and is returned without conversion.
  if (VantoricCheat::Get()->UseStageReachedMax()) return VantoricCheat::Get()->StageReachedMax();
  return EventsHelper::ConvertLastUnlockedChapterIndexToAnalyticsValue(saveGame, presets, isHardMode);
}

bool IsGuildMode(std::string_view modeName) { return modeName == "Boss Lair"; }

GameModeState ChapterNamesMode(GameModeState gameModeState, bool isHardMode) {
  return gameModeState == GameModeState::Normal && isHardMode ? GameModeState::Hard : gameModeState;
}

Vector3 EnvironmentSceneOffset() { return *environmentSceneOffset; }

void SetMainOffset(const Vector3& sceneOffset) { *environmentSceneOffset = sceneOffset; }

Vector3 GetMainOffset() { return *environmentSceneOffset + Vector3(1, 0, 1); }

// The bare cell coordinates, without the cell size or the room's offset.
Vector3 CalculatePositionByCell(const Vector3Int& cell) { return cell.ToVector3(); }

Vector3 CalculatePositionByCellWithOffset(const Vector3Int& cell, const Vector3& offset) {
  // The offset is added before scaling and so counts in cells: 0.5 moves the position by half a
  // cell. Cell 0 without an offset lands on `GetMainOffset`.
  return (cell.ToVector3() + offset) * GameConstants::CellSizeMultiplier + GetMainOffset();
}

}  // namespace Helpers

}  // namespace torvane
