/*
 * Stores one themed event's progress through the archive, and converts the start time between the
 * optional `DateTime` that callers use and the `StartEventTime` text that the save keeps.
 */
#include "game/modes/themed/themed_event_save_data.h"

#include "engine/serial/archive.h"
#include "game/save/stored_records.h"

namespace torvane {

TORVANE_TYPE(ThemedEventSaveData);

void ThemedEventSaveData::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, EventName, StartEventTime, Quests, ProgressTakenRewardIds, StartScreenShown,
                 StartIndicatorShown, DayIndicatorShown);
}

std::optional<DateTime> ThemedEventSaveData::StartEventDateTime() const { return FromStoredDate(StartEventTime); }

void ThemedEventSaveData::SetStartEventDateTime(std::optional<DateTime> time) { StartEventTime = ToStoredDate(time); }

}  // namespace torvane
