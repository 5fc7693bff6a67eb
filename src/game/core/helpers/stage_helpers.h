#pragma once

#include "engine/base/maths.h"
#include "game/data/run_enums.h"

namespace torvane {

class LocalDataBase;
class MetaExpLimits;
class SaveGame;
class StageLevelPresetsCollection;

/// Stage numbers and the room's grid.
namespace Helpers {

/// A stage index counts the tutorial, the prologues and the chapters in one sequence.
inline constexpr int TutorialStartIndex = 0;
inline constexpr int ProloguesStartIndex = 1;
inline constexpr int ChaptersStartIndex = 3;

int ChapterIndexToStageIndex(int chapterIndex, GameModeState gameModeState);
int StageIndexToChapterIndex(int stageIndex, GameModeState gameModeState);
/// The stage being played, or before the first run the furthest one unlocked.
int GetStageIndex(const Ref<LocalDataBase>& localDataBase);
/// Whether the account is still below the level that this stage can raise it to.
bool GetCanGetExperienceInChapter(const Ref<LocalDataBase>& localDataBase, const Ref<MetaExpLimits>& metaExpLimits,
                                  const Ref<SaveGame>& saveGame);
int GetStageReachedMax(const Ref<SaveGame>& saveGame,
                       const Ref<StageLevelPresetsCollection>& stageLevelPresetsCollection, bool isHardMode);
bool IsGuildMode(std::string_view modeName);
/// The mode whose names a chapter goes by: hard mode plays the normal mode's runs with its switch on, and their
/// chapters are the hard ones ("1. Whispering Wood (Hard)").
GameModeState ChapterNamesMode(GameModeState gameModeState, bool isHardMode);

/// The corner of the room, which follows its environment scene.
Vector3 EnvironmentSceneOffset();
void SetMainOffset(const Vector3& sceneOffset);
/// The centre of the first cell.
Vector3 GetMainOffset();
Vector3 CalculatePositionByCell(const Vector3Int& cell);
/// The world position of a cell's centre, moved by `offset` cells.
Vector3 CalculatePositionByCellWithOffset(const Vector3Int& cell, const Vector3& offset = {});

}  // namespace Helpers

}  // namespace torvane
