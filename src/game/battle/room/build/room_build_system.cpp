/*
 * Builds the current room in a fixed order: player view, environment, floor and gate, obstacles,
 * trap views, navigation mesh, game pool, and then spawn requests and enemy strength. BuildLevel
 * awaits the slow steps one after another, since later ones use what earlier ones made, and moves
 * the loading bar as it goes. LoadLevelData must come first, as it settles the environment type
 * that the steps read, and the level data is kept for traps that are added during the fight. Stop
 * takes away the traps, unpooled obstacles and temporary objects.
 */
#include "game/battle/room/build/room_build_system.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/inject/container.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/render/shader.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm/game_pool_prewarm_parser.h"
#include "game/battle/room/build/room_build_create_character_requests.h"
#include "game/battle/room/build/room_build_level_coefficients_applier.h"
#include "game/battle/room/environment/room_environment.h"
#include "game/battle/room/game_scene_references.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/room/obstacles/room_obstacles.h"
#include "game/battle/torvane_context.h"
#include "game/battle/traps/room_traps.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/core/logging/time_logger.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/modes/i_rotational_mode.h"
#include "game/modes/rotational_mode_service.h"
#include "game/presentation/camera/camera_borders.h"
#include "game/presentation/camera/camera_controller.h"
#include "game/presentation/camera/camera_settings_config.h"
#include "game/presentation/environment/i_game_environment_links.h"
#include "game/presentation/environment/shader_warm_up.h"
#include "game/run/room_model.h"
#include "game/tutorial/overlay/tutorial_dark_screen.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

// Where the loading bar stands at each step.
constexpr float kPlayerProgress = 0.4f;
constexpr float kEnvironmentProgress = 0.55f;
constexpr float kPrewarmProgress = 0.75f;
constexpr float kFinalProgress = 0.95f;
// How far a step's own progress moves the bar: the environment runs from 0.55 to 0.70, and the
// game pool from 0.75 to 0.90.
constexpr float kStepSpan = 0.15f;

constexpr float kPrewarmTimeOut = 30;
// How long traps that are added during the fight have to get ready before they are applied.
constexpr int kRuntimeTrapFrames = 10;
/// The tutorial room that gives no hint when the player idles.
constexpr int kUnpromptedTutorialLevel = 1;

/// The floor's least x and z, then its greatest, outside which the shapes on the ground do not show.
const ShaderProperty kFloorBounds("_FloorBounds");

}  // namespace

void RoomBuildSystem::Start() { _environment->ResumeDay(); }

void RoomBuildSystem::Stop() {
  _environment->PauseDay();
  _traps->Release();
  _obstacles->DestroyUnpooled();
  CleanUpTempObjects();
}

Task<> RoomBuildSystem::BuildCurrentLevel() {
  // A room that ends while it is being built takes the steps in progress with it.
  for (Object* builder : std::initializer_list<Object*>{_environment.Get(), _obstacles.Get()})
    builder->SetLifetimeScope(EntityManager->RoomScope.Get());
  // A failed build is logged and goes no further, so whoever awaits this carries on as after a
  // finished one.
  try {
    _currentLevelInfoData = LoadLevelData();
    co_await BuildLevel(_currentLevelInfoData);
  } catch (const std::exception& error) {
    LogError("[{}] Failed room build: {}", TypeName(), DescribeException(error));
  }
}

Shared<LevelInfoData> RoomBuildSystem::LoadLevelData() {
  const Shared<LevelInfoData> levelData = _localDb->LevelModel()->CurrentLevelData;
  // Must come before the next line, which copies the type into the room model. When a hook
  // supplies custom level data, its type is left as it is.
  if (!TorvaneContext::GetHooks().GetCustomLevelData) _environment->SettleEnvironmentType(*levelData);
  _localDb->RoomModel->EnvironmentData = {levelData->EnvironmentType, levelData->GridSize()};
  return levelData;
}

Task<> RoomBuildSystem::BuildLevel(Shared<LevelInfoData> levelData) {
  TimeLogger timing{std::string(LogPrefix)};
  _hpBarsManager->RefreshEnable(false);
  co_await _gamePool->CreatePlayerView(ProgressFrom(kPlayerProgress));
  timing.AppendLog("Load player");
  UpdateLoadingDataPercents(kPlayerProgress);

  co_await _environment->Load(levelData, ProgressFrom(kEnvironmentProgress));
  timing.AppendLog("Load environment");
  SetFloorSizeWithLevel(*levelData);
  CreateLevelRoomGate(*levelData);

  // The obstacles must stand before the floor details are laid around them and before the
  // navigation mesh is built.
  const std::vector<Ref<SceneObject>> obstacles =
      co_await _obstacles->GenerateNewObstacle(levelData, _gameSceneReferences->LevelRoot);
  RoomObstacles::ApplyToObstaclesNewNavMeshBlockTypes(obstacles);
  _environment->LayFloorDetails(*levelData, obstacles);
  UpdateLoadingDataPercents(kPrewarmProgress);
  timing.AppendLog("Create obstacles");

  const std::vector<RoomTraps::TrapGroupData> traps =
      _traps->CreateTrapViews(levelData->Traps, levelData->EnvironmentType);
  MovePlayerAndCameraToStartPosition(*levelData);
  // The objects that PrepareBlobShadows answers are the ones kept out of the navigation mesh.
  co_await CreateNavMeshAsync(_localDb->EnvironmentSceneLinks, _environment->PrepareBlobShadows(obstacles));
  timing.AppendLog("Build navmesh");

  co_await WaitLoadingTrapsVisualAndFillGamePool(levelData);
  timing.AppendLog("Fill Game Pool");
  _preloadedShaders->WarmUpAllShaders();
  UpdateLoadingDataPercents(kFinalProgress);

  // The views were made before the pool was filled, and are applied now that the wait for their
  // visuals is over. The flag is false for a room being built and true for traps added later.
  _traps->ApplyTraps(traps, false);
  ReadyTheRoom(levelData);
  timing.CompleteAndShowLogs();
}

void RoomBuildSystem::ReadyTheRoom(Shared<LevelInfoData> levelData) {
  // Goes before the coefficients: the cheat may change the enemy list here, and the boss bar is
  // measured from that same list.
  _roomBuildCreateCharacterRequests->CreateCharacterRequests(levelData, EntityManager);
  _environment->UpdateEnvironmentLevelTables();
  _environment->EnableDirectionalLight();
  _roomBuildLevelCoefficientsApplier->Apply(*levelData);
  // Pairs with the saving in MovePlayerAndCameraToStartPosition; until here the camera follows
  // without damping.
  _cameraController->RestoreVirtualCameraDamping();
  // Comes late, so that the objects which the earlier steps have put under these roots get their
  // dependencies too.
  for (const Ref<Transform>& root :
       {_gameSceneReferences->LevelRoot, _gameSceneReferences->RootForTempObjects, GamePool::RootPool()}) {
    _container->InjectTree(root->GetSceneObject());
  }
  // The mode has the last word, on a room that is otherwise ready. Without such a mode, nothing is
  // changed.
  if (const auto mode = _rotationalModeService->GetRotationalModeDecorator<IRotationalModeModifyRoomBeforeStart>())
    mode->ModifyRoomBeforeStart(EntityManager);
}

// Stretches the floor over the grid and puts its middle at half the size from the origin. For 11
// by 20 cells of side s, the scale is (11s, s, 20s) and the middle lies at (5.5s, 0, 10s) from the
// origin. The shaders get the same rectangle as its least and greatest corners.
void RoomBuildSystem::SetFloorSizeWithLevel(const LevelInfoData& levelData) {
  const Vector3 size = levelData.GridSize().ToVector2().ToXZ().WithY(1) * kCellSize;
  const Vector3 origin = Helpers::EnvironmentSceneOffset();
  _gameSceneReferences->LevelFloor->SetLocalPosition(origin + size.WithY(0) / 2);
  _gameSceneReferences->LevelFloor->SetLocalScale(size);
  // The marks on the ground keep to the floor: a circle of a boss's that lies by a wall would spill over it.
  Shader::Globals().SetVector(kFloorBounds, {origin.x, origin.z, origin.x + size.x, origin.z + size.z});
}

void RoomBuildSystem::CreateLevelRoomGate(const LevelInfoData& levelData) {
  // The gate stands one row past the field's length: with a length of 20, in row 21. It starts
  // closed.
  _gameSceneReferences->SetGatePosition(
      Helpers::CalculatePositionByCellWithOffset({kGateColumn, 1, levelData.FieldLength + 1}));
  _gameSceneReferences->SetGateOpen(false);
}

void RoomBuildSystem::MovePlayerAndCameraToStartPosition(const LevelInfoData& levelData) {
  const Ref<Transform> player = _gamePool->GetPlayerView()->GetTransform();
  player->SetPosition(levelData.PlayerSpawnPointPosition.GetPosition());
  // Without damping, the camera jumps to him.
  _cameraController->SaveVirtualCameraDamping();
  // The old damping has to be saved before this, or ReadyTheRoom would bring back zero.
  _cameraController->SetVirtualCameraDamping(Vector3::Zero);
  // He is already at his spawn point, so the camera takes its first aim from there.
  _cameraController->SetPlayer(player);
  SetCameraSettings(levelData);
  player->SetParent(_gameSceneReferences->LevelRoot);
}

void RoomBuildSystem::SetCameraSettings(const LevelInfoData& levelData) {
  CameraSettings& settings = _cameraSettingsConfig->Settings;
  // Settings is a reference into the shared config, so the range stays changed there after this
  // call.
  settings.range = CameraRange;
  const Vector2 grid = levelData.GridSize().ToVector2();
  const Vector3 origin = Helpers::GetMainOffset() + Vector3::Right * (grid.x - 1);
  // The sine is of radians. The camera's offsets are tuned to the height that this gives.
  const float height = 0.1f + std::sin(90 - settings.angle.x) * settings.range;
  // The near border depends on the start offset alone, while the far one moves with the room: each
  // further row pushes it one cell forward.
  _cameraBorders->UpdateBorderPositions(origin + Vector3::Forward * settings.CameraStartOffset,
                                        origin + Vector3::Forward * (settings.CameraEndOffset + grid.y * kCellSize),
                                        height, grid.x);
}

// Builds the mesh with the ladders switched on, so that they are part of it, and the given objects
// switched off, so that they leave no holes or steps. Afterwards both are turned round: the
// ladders are hidden and the objects shown. The calls before and after the build must stay in
// matching pairs.
Task<> RoomBuildSystem::CreateNavMeshAsync(Ref<IGameEnvironmentLinks> links, std::vector<Ref<SceneObject>> nonNavmesh) {
  const std::vector<Ref<SceneObject>> ladders = links->GetLadders();
  Helpers::SetActive(ladders, true);
  Helpers::SetActive(nonNavmesh, false);
  for (const auto& surface : _gameSceneReferences->LevelRoot->GetComponentsInChildren<NavMeshSurface>())
    surface->BuildNavMesh();
  Helpers::SetActive(ladders, false);
  Helpers::SetActive(nonNavmesh, true);
  co_await WaitForEndOfFrame();
}

// Waits until both the game pool is filled and the traps' visuals are loaded, looking once a
// frame. After 30 seconds it logs an error and returns normally, so the build goes on with what
// has been loaded by then.
Task<> RoomBuildSystem::WaitLoadingTrapsVisualAndFillGamePool(Shared<LevelInfoData> levelData) {
  // Unscaled time, so that a slowed or stopped game clock cannot stretch the wait.
  const float deadline = Time::UnscaledNow() + kPrewarmTimeOut;
  const Task<> prewarm = _gamePoolPrewarmParser->PrewarmToGamePoolFromLevelData(levelData, kPrewarmTimeOut,
                                                                                ProgressFrom(kPrewarmProgress));
  while (!prewarm.IsCompleted() || !_traps->IsLoaded()) {
    if (Time::UnscaledNow() > deadline)
      co_return FirebaseAnalyticsWrapper::LogError(fmt::format("{} Game pool prewarm failed with time out", LogPrefix));
    co_await NextFrame();
  }
}

// Needs a room that has been built, as it reads the environment type from the kept level data. The
// list is taken by value because the coroutine may outlive the caller's own. Unlike the build, it
// waits a fixed 10 frames rather than asking whether the visuals are loaded.
Task<> RoomBuildSystem::AddTrapsInRuntime(std::vector<TrapConfig> trapsData) {
  const std::vector<RoomTraps::TrapGroupData> traps =
      _traps->CreateTrapViews(trapsData, _currentLevelInfoData->EnvironmentType);
  _environment->KeepFloorDetailsOff(trapsData);
  co_await DelayFrames(kRuntimeTrapFrames);
  _traps->ApplyTraps(traps, true);
}

void RoomBuildSystem::StartTimerForTutorial() {
  if (_localDb->GameModeStates != GameModeState::Tutorial) return;
  const int level = _localDb->LevelModel()->GetCurrentLevelIndex();
  if (level == kUnpromptedTutorialLevel) return;
  // The callback holds the screen manager and the level itself, not this object, so it does not
  // depend on the builder when the time is up.
  _tutorialService->StartTimer({EntityManager->RoomScope, [screens = Ref<ScreenManager>(_screenManager), level] {
                                  screens->ShowScreen(ScreensNames::TutorialDarkScreen,
                                                      New<TutorialDarkScreenInSessionData>(level));
                                }});
}

// Does nothing while the loading screen is not loaded, so a build can run without one.
void RoomBuildSystem::UpdateLoadingDataPercents(float percents) {
  if (const Ref<ScreenBase> loading = _screenManager->GetLoadedScreen(ScreensNames::LoadingScreen))
    loading->SetData(LoadingScreenData::OfResources(percents));
}

// Maps a step's progress from 0 to 1 onto its part of the bar: half done from 0.75 shows 0.75 +
// 0.15 * 0.5 = 0.825.
Action<float> RoomBuildSystem::ProgressFrom(float from) {
  return {this, [this, from](float done) { UpdateLoadingDataPercents(from + kStepSpan * done); }};
}

void RoomBuildSystem::CleanUpTempObjects() {
  // Stop can come when the scene's references or the root are already gone, and then there is
  // nothing to clear.
  if (!_gameSceneReferences || !_gameSceneReferences->RootForTempObjects) return;
  for (const Ref<Transform>& child : _gameSceneReferences->RootForTempObjects->Children())
    Destroy(child->GetSceneObject());
}

}  // namespace torvane
