#pragma once

#include "game/data/run_enums.h"
#include "game/modes/rotational_mode_type.h"
#include "game/prelude.h"

namespace torvane {

class RotationalModeConfig;

/// One room of a rotational run.
class RoomData : public Object {
 public:
  void Describe(Archive& archive) override;

  std::string Name;
  LevelType Type = LevelType::Common;
};

/// The state of one rotational run. It is stored with the unfinished run, and each mode may extend it.
class RotationalModeData : public Object {
 public:
  RotationalModeData() = default;
  RotationalModeData(Ref<RotationalModeConfig> config, std::vector<Shared<RoomData>> roomSequence);

  void Describe(Archive& archive) override;

  void SetCurrentRoomByIndex(int roomIndex);
  void SetCurrentStagePreset(int stagePreset) { StagePreset = stagePreset; }
  const std::string& GetCurrentRoomName() const { return CurrentRoom->Name; }

  virtual bool IsHaveNextLevel() const { return CurrentRoomIndex + 1 < Count(RoomSequence); }
  /// An index beyond either end gives the room at that end.
  virtual Ref<RoomData> GetRoomDataByIndex(int index) const;
  virtual bool IsNextLevelWithBoss() const;

  std::string ModeName;
  RotationalModeType ModeType = RotationalModeType::None;
  std::vector<Shared<RoomData>> RoomSequence;
  Shared<RoomData> CurrentRoom;
  int CurrentRoomIndex = 0;
  std::string LootBoxKey;
  std::string LevelUpChestKey;
  /// Which of the presets open to the player the rooms were drawn from.
  int StagePreset = -1;
};

}  // namespace torvane
