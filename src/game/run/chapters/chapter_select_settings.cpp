/*
 * Describes the stored settings of chapter selection, and looks up a chapter's average force
 * level.
 */
#include "game/run/chapters/chapter_select_settings.h"

#include "engine/base/format.h"
#include "engine/serial/properties.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

TORVANE_TYPE(ChapterForceLevelConfig);
TORVANE_TYPE(ChestsSpritesConfig);
TORVANE_TYPE(ChapterSelectSettings);

void ChapterForceLevelConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, _chapterAverageForceLevel); }

int ChapterForceLevelConfig::GetAverageForceLevelForChapter(int chapterIndex) const {
  if (IsAverageForceLevelChapterIndexValid(chapterIndex)) return _chapterAverageForceLevel[chapterIndex];
  FirebaseAnalyticsWrapper::LogError(Format("Invalid chapter index: {0}", chapterIndex));
  // No entry has index -1 or an index equal to the count, so both end here. Callers must tell this
  // -1 from a level before calculating with it.
  return -1;
}

void ChestSprite::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, OpenedSprite, ClosedSprite); }

// Inside this method the name means the member, which hides the struct of the same name.
void ChestsSpritesConfig::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, ChestSprite); }

void ChapterSelectSettings::Describe(Archive& archive) {
  // The last three names are likewise the shared members, not their classes.
  TORVANE_PROPERTIES(archive, TweenDuration, SwipeScreenSizeCoefficient, MaxSwipeTime, UiFadeDuration,
                     PedestalAndCameraOffset, ChapterSelectRewardsConfig, ChapterForceLevelConfig, ChestsSpritesConfig);
}

}  // namespace torvane
