/*
 * Lists the daily quest state for the archive. The reset time is held in its stored form and
 * converted anew at each call of `DailySynthesisEndTime`.
 */
#include "game/quests/quests_container.h"

#include "engine/serial/properties.h"
#include "game/save/stored_records.h"

namespace torvane {

TORVANE_TYPE(QuestsContainer);

void QuestsContainer::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, _version, _dailySynthesisEndTime, ChestPointer, DailyQuests, QueuedQuests, GuildQuest,
                     UsedRerolls);
}

std::optional<DateTime> QuestsContainer::DailySynthesisEndTime() const {
  return FromStoredDate(_dailySynthesisEndTime);
}

}  // namespace torvane
