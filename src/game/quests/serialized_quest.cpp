/*
 * Lists the fields that make up a quest's stored progress.
 */
#include "game/quests/serialized_quest.h"

#include "engine/serial/properties.h"

namespace torvane {

TORVANE_TYPE(SerializedQuest);

void SerializedQuest::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, Key, CurrentCount, MissionStatus); }

}  // namespace torvane
