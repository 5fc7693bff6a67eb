#pragma once

#include "game/prelude.h"

namespace torvane {

/// The furthest room completed in each chapter of one mode. Reading never fails; writing to a negative chapter throws.
class ChapterTopStageData {
 public:
  void Describe(Archive& archive);

  /// 0 both for the first room and for no progress.
  int GetChapterTopStage(int chapterIndex) const;
  bool IsChapterIndexValid(int chapterIndex) const { return chapterIndex >= 0 && HasRecordInChapter(chapterIndex); }
  /// Whether anything was written for this chapter or a later one.
  bool HasRecordInChapter(int chapterIndex) const { return chapterIndex < Count(_chaptersTopStage); }

  /// Adds zeros up to the chapter.
  void CheckValidityAndFix(int chapterIndex);
  void SetChapterTopStage(int chapterIndex, int topStageIndex);
  void SetChapterTopStageIfHigher(int chapterIndex, int topStageIndex);
  void ClearChapterData(int chapterIndex);

 private:
  std::vector<int> _chaptersTopStage;
};

}  // namespace torvane
