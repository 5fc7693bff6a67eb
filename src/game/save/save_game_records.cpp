/*
 * Lists the members of the level progress and of the guild record that an archive handles, with
 * one listing for both reading and writing.
 */
#include "game/save/save_game_records.h"

#include "engine/serial/properties.h"

namespace torvane {

void SaveGameLevelProgress::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, IsNotDefault);
  TORVANE_PROPERTIES(archive, LastLevelIndex, LastChapterIndex, SavedLevelIndexMax, LastUnlockedChapterIndex,
                     LastLevelCompleted, SelectedChapterIndex);
}

void save::GuildInfo::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, GroupId, RewardWeekId); }

}  // namespace torvane
