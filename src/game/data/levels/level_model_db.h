#pragma once

#include <optional>

#include "engine/base/ordered_map.h"
#include "game/data/levels/stage_levels.h"

namespace torvane {

class LevelInfoData;
class LocalDataBase;
struct CellConfig;

/// A neutral character placed in the current room.
class NPCInThisRoom : public Object {
 public:
  void Describe(Archive& archive) override;

  NeutralNpcEnum NpcType = NeutralNpcEnum::Empty;
  bool IsTriggeredByPlayer = false;
  /// Keeps its offer the same when the run is resumed.
  int Seed = 0;
};

/// What a resumed run must know of the current room.
struct RoomState {
  void Describe(Archive& archive);
  /// The records by kind; of two of one kind, the later.
  OrderedMap<NeutralNpcEnum, Ref<NPCInThisRoom>> NpcDictionary() const;

  std::vector<Shared<NPCInThisRoom>> NpcSeeds;
  /// False for a room that is entered again from the unfinished-run file.
  bool FirstLaunchOfRoom = true;
};

/// Where the run stands: its stage list, the current slot, the room chosen for it and how strong its enemies are.
class LevelModelDB : public Object {
 public:
  explicit LevelModelDB(Ref<LocalDataBase> localDb = nullptr) : LocalDb(std::move(localDb)) {}

  void Describe(Archive& archive) override;

  /// The mode that was set, or else the current stage's.
  StageMode CurrentStageMode() const;
  void SetCurrentStageMode(StageMode mode) { _currentStageMode = mode; }

  const StageLevels& CurrentStage() const;
  int GetCurrentStageIndex() const { return CurrentStageIndex; }
  /// No further than the last unlocked chapter.
  void SetCurrentStageIndex(int stageIndex);
  int GetMaxIndexOfAvailableChapter() const;

  /// Also corrects `CurrentLevelIndex` when that names no playable slot.
  int GetCurrentLevelIndex();
  void SetCurrentLevelIndex(int value) { CurrentLevelIndex = value; }
  int GetCurrentStageLevelsCount() const;
  LevelType GetLevelType() const;
  bool IsBattleRoom() const;
  bool IsHaveNextLevel() const;
  bool IsNextLevelWithBoss() const;
  /// Shows the room's number in the world, except in the stage's last room.
  void UpdateLevelView(bool isActive) const;

  /// Chooses the room of a slot, and stores it as `CurrentLevelName`.
  std::string GetRandomCurrentNameLevel(int levelIndex);
  /// Keeps the room that was played last while the run has not moved past it; otherwise draws one.
  std::string GetLevelNameByIndex(int levelIndex);
  /// The debugging choice, which prefers rooms whose names contain `letter`.
  std::string GetLevelWithLetter(std::string_view letter, int levelIndex);
  /// Draws from a map of room names to boss names.
  std::string GetRandomLevelNameWithBoss(const OrderedMap<std::string, std::string>& newPool);
  const std::string& GetCurrentLevelName() const { return CurrentLevelName; }
  bool RoomExists(std::string_view roomName) const;

  const std::vector<std::string>& UsedRoomsList() const { return _usedRoomsList; }
  /// Records the current room as played.
  void UpdateUsedRoomsList();
  void ClearUsedRoomsList();
  void ClearListBosses() { _defeatedBosses.clear(); }

  /// Where summoned monsters may appear in the current room: its ally points, or else its enemies' and the hero's.
  std::vector<CellConfig> GetLevelSpawnPoints() const;

  Ref<LocalDataBase> LocalDb;
  Shared<LevelInfoData> CurrentLevelData;
  std::vector<StageLevels> LevelsSequence;
  std::string CurrentLevelName;
  int CurrentStageIndex = 0;
  int LastUnlockedChapterIndex = 0;
  int CurrentLevelIndex = 0;
  torvane::RoomState RoomState;
  int PriestessHealCount = 0;

  // The room build copies these from the current slot.
  float ForceRank = 1;
  float EnemyAdditionalHpCoef = 0;
  float EnemyAdditionalDamageCoef = 0;
  float EnemyAdditionalDropGoldCoef = 0;
  float AdditionalExperienceCoef = 0;

  // These are not stored.
  bool PlayerTakeDamageInThisRoom = false;
  /// The health lost in this room, as a fraction of the maximum.
  float PlayerDamagePercentage = 0;
  bool LastLevelCompleted = true;
  bool NeedSpawnNPC = true;

 private:
  static constexpr int kNoLevel = -1;

  bool IsRotational() const;

  std::vector<std::string> _defeatedBosses;
  std::vector<std::string> _usedRoomsList;
  /// The slot in which the last room was recorded as played.
  int _rememberedLevelIndex = kNoLevel;
  StageMode _currentStageMode = StageMode::None;
};

}  // namespace torvane
