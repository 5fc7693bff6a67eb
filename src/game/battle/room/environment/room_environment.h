#pragma once

#include "game/prelude.h"

namespace engine {
class Scene;
}  // namespace engine

namespace torvane {

class DayPresetsOrderConfig;
class EnvironmentsConfig;
class GamePool;
class IGameEnvironmentLinks;
class LevelInfoData;
class LocalDataBase;
class MonsterCharacteristicsContainer;
class RotationalModeService;
struct TrapConfig;

/// The scenery's share of a room build: which scene it is, its light, and the time of day that passes from room to
/// room.
class RoomEnvironment : public Object {
 public:
  /// The run's stage list, or its mode, has the last word on a room's environment.
  void SettleEnvironmentType(LevelInfoData& levelData) const;
  /// Loads and prepares the scene, and moves the room's grid into it.
  Task<> Load(Shared<LevelInfoData> levelData, Action<float> onPercentsComplete);
  /// Lays the details of the room's floor off the cells that its obstacles' colliders and its traps take.
  void LayFloorDetails(const LevelInfoData& levelData, const std::vector<Ref<SceneObject>>& obstacles);
  /// And off those of traps laid as it plays.
  void KeepFloorDetailsOff(const std::vector<TrapConfig>& traps);
  /// Answers the obstacles' shadows, which the navigation mesh must not see.
  std::vector<Ref<SceneObject>> PrepareBlobShadows(const std::vector<Ref<SceneObject>>& obstacles) const;
  /// Shows over the gate what comes next.
  void UpdateEnvironmentLevelTables() const;
  void EnableDirectionalLight() const;

  void ResumeDay() const;
  void PauseDay();

 private:
  Ref<IGameEnvironmentLinks> Links() const;
  void ShowFloorDetails() const;
  Ref<IGameEnvironmentLinks> FindAndInitSceneLinks(const Ref<Scene>& scene, const LevelInfoData& levelData) const;
  void PlayDayPresets(bool sceneIsNew, const LevelInfoData& levelData);
  Task<> HoldDayPreset(std::string preset);
  std::string DungeonPreset(const LevelInfoData& levelData) const;

  Inject<LocalDataBase> _localDb;
  Inject<GamePool> _gamePool;
  Inject<EnvironmentsConfig> _envConfig;
  Inject<DayPresetsOrderConfig> _dayPresetsOrderConfig;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<MonsterCharacteristicsContainer> _monsterCharacteristicsContainer;
  /// The preset that was playing when the last room ended, and how much of it had passed.
  std::optional<std::pair<std::string, float>> _lastDayPreset;
  /// The cells of the room that its traps and obstacles take.
  std::vector<Vector2Int> _takenCells;
};

}  // namespace torvane
