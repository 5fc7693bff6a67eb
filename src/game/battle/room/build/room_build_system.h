#pragma once

#include "game/core/ecs/base_system.h"

namespace torvane {

class CameraBorders;
class CameraController;
class CameraSettingsConfig;
class GamePool;
class GamePoolPrewarmParser;
class GameSceneReferences;
class HPBarsManager;
class IGameEnvironmentLinks;
class LevelInfoData;
class LocalDataBase;
class PreloadedShaderCollections;
class RoomBuildCreateCharacterRequests;
class RoomBuildLevelCoefficientsApplier;
class RoomEnvironment;
class RoomObstacles;
class RoomTraps;
class RotationalModeService;
class ScreenManager;
class TutorialService;
struct TrapConfig;

/// Turns a room's data into a playable room, before the other systems start.
class RoomBuildSystem : public BaseSystem {
 public:
  static constexpr float CameraRange = 30;
  static constexpr std::string_view LogPrefix = "[ROOM BUILD]";

  void Start() override;
  void Stop() override;

  /// Never fails: an error is logged, and what was built by then stays.
  Task<> BuildCurrentLevel();
  /// Builds and arms more traps in the running room.
  Task<> AddTrapsInRuntime(std::vector<TrapConfig> trapsData);
  void StartTimerForTutorial();

  const Shared<LevelInfoData>& CurrentLevelInfoData() const { return _currentLevelInfoData; }

 private:
  Shared<LevelInfoData> LoadLevelData();
  Task<> BuildLevel(Shared<LevelInfoData> levelData);
  /// Once all is built and loaded: asks for the room's characters, lights it, gives it the level's numbers, and has
  /// the container fill in what the build made.
  void ReadyTheRoom(Shared<LevelInfoData> levelData);
  void SetFloorSizeWithLevel(const LevelInfoData& levelData);
  void CreateLevelRoomGate(const LevelInfoData& levelData);
  void MovePlayerAndCameraToStartPosition(const LevelInfoData& levelData);
  void SetCameraSettings(const LevelInfoData& levelData);
  Task<> CreateNavMeshAsync(Ref<IGameEnvironmentLinks> links, std::vector<Ref<SceneObject>> nonNavmesh);
  Task<> WaitLoadingTrapsVisualAndFillGamePool(Shared<LevelInfoData> levelData);
  void UpdateLoadingDataPercents(float percents);
  /// Reports a step's own progress as a stretch of the loading bar that begins at `from`.
  Action<float> ProgressFrom(float from);
  void CleanUpTempObjects();

  Inject<CameraBorders> _cameraBorders;
  Inject<CameraSettingsConfig> _cameraSettingsConfig;
  Inject<GameSceneReferences> _gameSceneReferences;
  Inject<LocalDataBase> _localDb;
  Inject<ScreenManager> _screenManager;
  Inject<TutorialService> _tutorialService;
  Inject<HPBarsManager> _hpBarsManager;
  Inject<PreloadedShaderCollections> _preloadedShaders;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<CameraController> _cameraController;
  Inject<GamePool> _gamePool;
  Inject<Container> _container;
  Inject<GamePoolPrewarmParser> _gamePoolPrewarmParser;
  Inject<RoomEnvironment> _environment;
  Inject<RoomObstacles> _obstacles;
  Inject<RoomTraps> _traps;
  Inject<RoomBuildCreateCharacterRequests> _roomBuildCreateCharacterRequests;
  Inject<RoomBuildLevelCoefficientsApplier> _roomBuildLevelCoefficientsApplier;

  Shared<LevelInfoData> _currentLevelInfoData;
};

}  // namespace torvane
