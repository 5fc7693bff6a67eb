/*
 * Answers level counts from three configs of the same type, for chapters, tutorial and prologue,
 * through two helpers: one adds up all stages, the other looks at a single stage.
 */
#include "game/analytics/stage_level_presets_collection.h"

#include "game/config/levels/stage_levels_config.h"

namespace torvane {
namespace {

int GetTotalLevelsCountFor(const StageLevelsConfig& config) {
  int total = 0;
  for (const StageLevels& stage : config.StageLevels) total += Count(stage.Levels);
  return total;
}

int GetLevelsCountFor(const StageLevelsConfig& config, int chapterIndex) {
  const std::vector<StageLevels>& stages = config.StageLevels;
  // The empty case must come first, since clamping needs an upper bound of at least 0. With five
  // stages, index -1 reads the first and index 9 the last.
  return stages.empty() ? 0 : Count(stages[std::clamp(chapterIndex, 0, Count(stages) - 1)].Levels);
}

}  // namespace

int StageLevelPresetsCollection::GetTotalLevelsCountForTutorial() const {
  return GetTotalLevelsCountFor(*_tutorialLevelsConfig);
}

int StageLevelPresetsCollection::GetTotalLevelsCountForPrologue() const {
  return GetTotalLevelsCountFor(*_prologueLevelsConfig);
}

int StageLevelPresetsCollection::GetTotalLevelsCountForChapters() const {
  return GetTotalLevelsCountFor(*_chapterLevelsConfig);
}

int StageLevelPresetsCollection::GetLevelsCountForPrologue(int chapterIndex) const {
  return GetLevelsCountFor(*_prologueLevelsConfig, chapterIndex);
}

int StageLevelPresetsCollection::GetLevelsCountForChapters(int chapterIndex) const {
  return GetLevelsCountFor(*_chapterLevelsConfig, chapterIndex);
}

int StageLevelPresetsCollection::GetTotalStagesForChapters() const { return Count(_chapterLevelsConfig->StageLevels); }

}  // namespace torvane
