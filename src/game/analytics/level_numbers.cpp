// The part of EventsHelper that numbers levels and stages.

#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"
#include "game/analytics/stage_level_presets_collection.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/modes/rotational_mode_data.h"
#include "game/modes/rotational_mode_type.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"

namespace torvane::EventsHelper {

using namespace EventConstants;

namespace {

// The bases keep the modes apart in one range of numbers. Dungeon index 0 becomes 10000 and gold
// rush index 0 becomes 20001, so dungeon indexes up to 10000 stay below the gold rush, and the
// numbered campaign levels have to stay below 10000.
constexpr int kFirstDungeonLevel = 10'000;
constexpr int kFirstGoldRushLevel = 20'001;
constexpr int kTutorialStepsPerLevel = 10;

/// 0 in the modes whose levels have no numbers.
int LevelsCount(const StageLevelPresetsCollection& presets, GameModeState mode, int chapterIndex) {
  // The tutorial ignores the chapter and counts all its levels as one block.
  if (mode == GameModeState::Tutorial) return presets.GetTotalLevelsCountForTutorial();
  if (mode == GameModeState::Prologue) return presets.GetLevelsCountForPrologue(chapterIndex);
  return mode == GameModeState::Normal ? presets.GetLevelsCountForChapters(chapterIndex) : 0;
}

int RotationalLevelNumber(const LocalDataBase& localDataBase, int levelIndex) {
  const auto& data = localDataBase.PlayerProgress->GetRotationalModeData();
  // Missing data is treated like a type without numbers, and the result is 0.
  const RotationalModeType type = data ? data->ModeType : RotationalModeType::None;
  if (type == RotationalModeType::GoldRush) return kFirstGoldRushLevel + levelIndex;
  return type == RotationalModeType::Dungeon ? kFirstDungeonLevel + levelIndex : 0;
}

}  // namespace

// Numbers the levels in one row from 1: tutorial, prologue, then chapters. With 3 tutorial levels,
// 10 prologue levels and 20 per chapter, level index 4 of chapter index 1 gets 3 + 10 + 20 + 4 + 1
// = 38.
int GetLevelIndexParam(Ref<LocalDataBase> localDataBase, Ref<StageLevelPresetsCollection> presets, int levelIndex,
                       int chapterIndex) {
  // Only -1 stands for the current level, while any negative chapter stands for the current one.
  if (levelIndex == -1) levelIndex = localDataBase->LevelModel()->CurrentLevelIndex;
  if (chapterIndex < 0) chapterIndex = localDataBase->LevelModel()->CurrentStageIndex;

  const GameModeState mode = localDataBase->GameModeStates;
  if (mode == GameModeState::Rotational) return RotationalLevelNumber(*localDataBase, levelIndex);
  if (mode == GameModeState::Tutorial) return levelIndex + 1;
  if (mode != GameModeState::Prologue && mode != GameModeState::Normal) return 0;

  int levelsBefore = presets->GetTotalLevelsCountForTutorial();
  // The whole prologue lies before the chapters. Within the prologue itself, the loop below adds
  // just the prologue chapters already passed.
  if (mode == GameModeState::Normal) levelsBefore += presets->GetTotalLevelsCountForPrologue();
  // An index past the last chapter still adds levels, because the presets then answer with the
  // last chapter's count.
  for (int chapter = 0; chapter < chapterIndex; ++chapter) levelsBefore += LevelsCount(*presets, mode, chapter);
  return levelsBefore + levelIndex + 1;
}

// Lists the chapter's numbers in order, starting from its first level: a chapter of 20 levels that
// begins at 14 gives 14 to 33. The list is empty in modes whose levels aren't counted.
std::vector<int> GetLevelsIndexesParamForChapter(Ref<LocalDataBase> localDataBase,
                                                 Ref<StageLevelPresetsCollection> presets, int chapterIndex) {
  if (chapterIndex < 0) chapterIndex = localDataBase->LevelModel()->CurrentStageIndex;
  std::vector<int> numbers(LevelsCount(*presets, localDataBase->GameModeStates, chapterIndex));
  std::iota(numbers.begin(), numbers.end(), GetLevelIndexParam(localDataBase, presets, 0, chapterIndex));
  return numbers;
}

bool HasBegunChapter(Ref<LocalDataBase> localDataBase, Ref<StageLevelPresetsCollection> presets, int chapterIndex) {
  SaveGame& save = *localDataBase->saveGame;
  const int lastUnlocked = save.LastUnlockedChapterIndex();
  // A later unlocked chapter proves that this one was begun, an earlier one that it wasn't. Only
  // when the two are equal do the records below decide.
  if (lastUnlocked != chapterIndex) return lastUnlocked > chapterIndex;
  if (save.ChapterTopStageData.GetChapterTopStage(chapterIndex) > 0) return true;
  const std::vector<int> rooms = GetLevelsIndexesParamForChapter(localDataBase, presets, chapterIndex);
  // Catches a chapter whose first room was started but which has no top stage yet. The numbers
  // depend on the current game mode; in a mode without them the list is empty and the answer is
  // false.
  return !rooms.empty() && save.AnalyticsData.GetRoomCounter(rooms.front()).RoomStartCounter > 0;
}

int GetCurrentStageIndexForAnalytics(Ref<LocalDataBase> localDataBase) {
  const GameModeState mode = localDataBase->GameModeStates;
  if (mode == GameModeState::Tutorial) return TutorialStartIndex;
  // All modes except the tutorial and the prologue, the rotational one included, use the chapters'
  // offset.
  return localDataBase->LevelModel()->CurrentStageIndex +
         (mode == GameModeState::Prologue ? ProloguesStartIndex : ChaptersStartIndex);
}

int GetClampedLastUnlockedChapterIndex(Ref<SaveGame> saveGame, Ref<StageLevelPresetsCollection> presets,
                                       bool isHardMode) {
  const TutorialStates& tutorial = saveGame->TutorialStates;
  // Until both the tutorial and the prologue are done, the index is returned unclamped and
  // isHardMode has no effect.
  if (!tutorial.TutorialLevelsWereFinished || !tutorial.PrologueChaptersFinished)
    return saveGame->LastUnlockedChapterIndex();
  const int unlocked =
      isHardMode ? saveGame->LastUnlockedHardModeChapterIndex() : saveGame->LastUnlockedNormalChapterIndex();
  // The outer max also covers a config without chapters, where the upper bound is -1 and the
  // result becomes 0. With 12 chapters, an unlocked index of 12 becomes 11.
  return std::max(0, std::min(unlocked, presets->GetTotalStagesForChapters() - 1));
}

int ConvertLastUnlockedChapterIndexToAnalyticsValue(Ref<SaveGame> saveGame, Ref<StageLevelPresetsCollection> presets,
                                                    bool isHardMode) {
  const TutorialStates& tutorial = saveGame->TutorialStates;
  if (!tutorial.TutorialLevelsWereFinished) return TutorialStartIndex;
  return GetClampedLastUnlockedChapterIndex(saveGame, presets, isHardMode) +
         (tutorial.PrologueChaptersFinished ? ChaptersStartIndex : ProloguesStartIndex);
}

GAME_MODE_ANALYTICS ConvertToAnalyticGameMode(GameModeState gameMode, bool isHardMode) {
  using enum GameModeState;
  if (gameMode == Rotational) return GAME_MODE_ANALYTICS::ROTATIONAL;
  if (Contains(std::array{Normal, Demo, DemoWithoutRecords, Tutorial, Prologue}, gameMode)) {
    return isHardMode ? GAME_MODE_ANALYTICS::HARD_MODE : GAME_MODE_ANALYTICS::CAMPAIGN;
  }
  // Reached by a mode in neither check above; it is logged as an error and reported as UNDEFINED.
  FirebaseAnalyticsWrapper::LogError(fmt::format("Invalid Game Mode State: {}", gameMode));
  return GAME_MODE_ANALYTICS::UNDEFINED;
}

void LogTutorialLevelStart(Ref<IAnalytics> analytics, int currentLevelIndex) {
  static constexpr std::pair<TutorialId, TUTORIAL_STEP> kRooms[] = {
      {TutorialId::FirstStart_1, TUTORIAL_STEP::TutorialRoom1Begin},
      {TutorialId::FirstStart_2, TUTORIAL_STEP::TutorialRoom2Begin},
      {TutorialId::FirstStart_3, TUTORIAL_STEP::TutorialRoom3Begin}};
  // Only level indexes 0 to 2 have an entry; for others nothing is logged.
  if (currentLevelIndex < 0 || currentLevelIndex >= Count(kRooms)) return;
  analytics->LogTutorialStart(kRooms[currentLevelIndex].first);
  analytics->LogTutorialStep(kRooms[currentLevelIndex].second);
}

void LogPrologueLevelStatus(Ref<IAnalytics> analytics, int chapterIndex, int levelIndex) {
  // Steps of neighbouring levels lie ten apart: level index 2 of the first prologue chapter gives
  // Prologue1RoomEvent + 20.
  int step = kTutorialStepsPerLevel * levelIndex;
  if (chapterIndex == 0) step += static_cast<int>(TUTORIAL_STEP::Prologue1RoomEvent);
  if (chapterIndex == 1) step += static_cast<int>(TUTORIAL_STEP::Prologue2RoomEvent);
  analytics->LogTutorialStep(static_cast<TUTORIAL_STEP>(step));
}

}  // namespace torvane::EventsHelper
