#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class StageLevelsConfig;

/// Counts the levels of the tutorial, the prologue and the chapters, by which analytics numbers every level.
class StageLevelPresetsCollection : public Object {
 public:
  int GetTotalLevelsCountForTutorial() const;
  int GetTotalLevelsCountForPrologue() const;
  int GetTotalLevelsCountForChapters() const;
  /// An index out of range means the nearest chapter.
  int GetLevelsCountForPrologue(int chapterIndex) const;
  int GetLevelsCountForChapters(int chapterIndex) const;
  int GetTotalStagesForChapters() const;

 private:
  Inject<StageLevelsConfig> _chapterLevelsConfig;
  Inject<StageLevelsConfig> _tutorialLevelsConfig{"TutorialLevelsConfig"};
  Inject<StageLevelsConfig> _prologueLevelsConfig{"PrologueLevelsConfig"};
};

}  // namespace torvane
