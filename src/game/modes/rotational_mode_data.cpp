/*
 * Holds a run's room sequence and its position in it. The constructor copies what the run needs
 * from the mode's settings, and the room lookups work from the current index.
 */
#include "game/modes/rotational_mode_data.h"

#include "engine/serial/properties.h"
#include "game/modes/rotational_mode_config.h"

namespace torvane {

TORVANE_TYPE(RoomData);
TORVANE_TYPE(RotationalModeData);

void RoomData::Describe(Archive& archive) { TORVANE_FIELDS(archive, Name, Type); }

// The settings must not be empty. No current room is chosen here, so SetCurrentRoomByIndex has to
// run before GetCurrentRoomName.
RotationalModeData::RotationalModeData(Ref<RotationalModeConfig> config, std::vector<Shared<RoomData>> roomSequence)
    : ModeName(config->Name),
      ModeType(config->ModeType),
      RoomSequence(std::move(roomSequence)),
      LootBoxKey(config->LootBoxKey),
      LevelUpChestKey(config->LevelUpChestKey) {}

void RotationalModeData::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, ModeName, ModeType, RoomSequence, CurrentRoom, CurrentRoomIndex, LootBoxKey,
                     LevelUpChestKey, StagePreset);
}

// The index is not clamped here, unlike in GetRoomDataByIndex.
void RotationalModeData::SetCurrentRoomByIndex(int roomIndex) {
  CurrentRoom = At(RoomSequence, roomIndex);
  CurrentRoomIndex = roomIndex;
}

Ref<RoomData> RotationalModeData::GetRoomDataByIndex(int index) const {
  return At(RoomSequence, std::min(std::max(index, 0), Count(RoomSequence) - 1));
}

bool RotationalModeData::IsNextLevelWithBoss() const {
  // In the last room the clamp gives that same room again. The result can be empty, because a
  // template slot may have been left without a room.
  const Ref<RoomData> next = GetRoomDataByIndex(CurrentRoomIndex + 1);
  return next && next->Type == LevelType::Boss;
}

}  // namespace torvane
