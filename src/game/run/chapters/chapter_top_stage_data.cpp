/*
 * Keeps one top stage per chapter in a list that grows on write, while a chapter without an entry
 * reads as 0.
 */
#include "game/run/chapters/chapter_top_stage_data.h"

#include "engine/serial/archive.h"

namespace torvane {

void ChapterTopStageData::Describe(Archive& archive) { TORVANE_FIELDS(archive, _chaptersTopStage); }

int ChapterTopStageData::GetChapterTopStage(int chapterIndex) const {
  return IsChapterIndexValid(chapterIndex) ? _chaptersTopStage[chapterIndex] : 0;
}

void ChapterTopStageData::CheckValidityAndFix(int chapterIndex) {
  if (!HasRecordInChapter(chapterIndex)) _chaptersTopStage.resize(chapterIndex + 1);
}

void ChapterTopStageData::SetChapterTopStage(int chapterIndex, int topStageIndex) {
  // The entry must exist before the indexed write below.
  CheckValidityAndFix(chapterIndex);
  At(_chaptersTopStage, chapterIndex) = topStageIndex;
}

void ChapterTopStageData::SetChapterTopStageIfHigher(int chapterIndex, int topStageIndex) {
  // With 7 stored, a 5 writes the 7 again and a 9 replaces it.
  SetChapterTopStage(chapterIndex, std::max(GetChapterTopStage(chapterIndex), topStageIndex));
}

void ChapterTopStageData::ClearChapterData(int chapterIndex) {
  // The entry stays and only its value is cleared, so the other chapters keep their indices.
  if (IsChapterIndexValid(chapterIndex)) _chaptersTopStage[chapterIndex] = 0;
}

}  // namespace torvane
