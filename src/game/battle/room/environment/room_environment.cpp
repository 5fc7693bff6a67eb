/*
 * Dresses a room: settles its scenery, loads the scene, runs the day presets, and prepares
 * shadows, gate signs and floor details. SettleEnvironmentType writes the kind into the level
 * data, and Load uses it to choose scene and sub-level. Load stores the scene's links in the local
 * database, where the other methods find them through Links(), so it has to finish before shadows,
 * gate signs or the sun are handled. It also sets the main offset that LayFloorDetails needs to
 * turn positions into cells.
 */
#include "game/battle/room/environment/room_environment.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/room/environment/environment_scene_pool.h"
#include "game/battle/room/environment/redactor.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/modes/dungeon/dungeon_mode.h"
#include "game/modes/portals/portal_mode.h"
#include "game/modes/rotational_mode_service.h"
#include "game/presentation/characters/rendering/blob_shadow.h"
#include "game/presentation/environment/environment_gates.h"
#include "game/presentation/environment/environment_scene_links.h"
#include "game/presentation/environment/room_scenery.h"
#include "game/presentation/environment/scene_dressing.h"
#include "game/run/player_progress.h"

namespace torvane {
namespace {

constexpr char kLogPrefix[] = "[ROOM BUILD]";

/// An obstacle that stands higher than this throws no shadow on the ground.
constexpr float kMaxShadowCasterHeight = 0.3f;
/// Real seconds that a held preset takes to come in.
constexpr float kPresetBlendTime = 1;

// Compares the name with each enumerator's name. An unknown name is logged and leaves the level
// data's kind as it was.
void ApplyEnvironmentName(LevelInfoData& levelData, std::string_view name) {
  const std::vector<EnvironmentType> types = EnumValues<EnvironmentType>();
  const auto type = std::ranges::find_if(types, [&](EnvironmentType candidate) { return EnumName(candidate) == name; });
  if (type == types.end()) return LogError("{} Can't convert string {} to EnvironmentType", kLogPrefix, name);
  levelData.EnvironmentType = *type;
}

void DisableChestLayerOnLightsInScene(const Ref<Scene>& scene) {
  const LayerMask chests = LayerMask::GetMask({"ChestsView"});
  for (const Shared<SceneObject>& root : scene->RootObjects()) {
    // Clears just the chest bit and leaves the other layers alone: mask 1111 without 0100 becomes
    // 1011. Doing it again on a kept scene changes nothing.
    for (const Ref<Light>& light : root->GetComponentsInChildren<Light>(true))
      light->cullingMask = light->cullingMask & ~chests;
  }
}

void RemoveRedactorObjectsFromScene(const Ref<Scene>& scene) {
  for (const Ref<IRedactorObject>& tool : Helpers::GetComponentsFromScene<IRedactorObject>(scene)) {
    // The interface gives no access to a scene object, so the tool is cast to Component first. The
    // whole object goes, not just the tool on it.
    if (tool) Destroy(tool.As<Component>()->GetSceneObject());
  }
}

}  // namespace

// Later steps override earlier ones: the campaign slot, then the portal's name, then the dungeon.
// In rotational mode with neither decorator, the kind stored in the room stays.
void RoomEnvironment::SettleEnvironmentType(LevelInfoData& levelData) const {
  const LevelModelDB& model = *_localDb->LevelModel();
  if (_localDb->GameModeStates != GameModeState::Rotational) {
    ApplyEnvironmentName(
        levelData,
        At(At(model.LevelsSequence, model.CurrentStageIndex).Levels, model.CurrentLevelIndex).EnvironmentType);
  }
  if (const auto portal = _rotationalModeService->GetRotationalModeDecorator<PortalMode>())
    ApplyEnvironmentName(levelData, portal->GetEnvironment());
  if (_rotationalModeService->GetRotationalModeDecorator<DungeonMode>())
    levelData.EnvironmentType = EnvironmentType::Dungeon;
}

Task<> RoomEnvironment::Load(Shared<LevelInfoData> levelData, Action<float> onPercentsComplete) {
  const EnvironmentScenePool::EnvScene loaded =
      co_await _gamePool->EnvironmentScenePool->GetEnvScene(levelData, _envConfig, onPercentsComplete);
  // A kept scene still holds what the last room spawned from its pools, so that is returned before
  // the new room is set up.
  _gamePool->EnvironmentScenePool->DespawnAllOnSwitchLevel();
  DisableChestLayerOnLightsInScene(loaded.Scene);
  RemoveRedactorObjectsFromScene(loaded.Scene);
  _localDb->EnvironmentSceneLinks = FindAndInitSceneLinks(loaded.Scene, *levelData);
  PlayDayPresets(loaded.IsNew, *levelData);
  // The offset comes from the links found just above, and cell positions worked out later depend
  // on it.
  Helpers::SetMainOffset(Links()->GetRootOffset());
  ChasmWaterGlobalInstance::SetGlobalScaleWithGrid(levelData->GridSize());
}

void RoomEnvironment::LayFloorDetails(const LevelInfoData& levelData, const std::vector<Ref<SceneObject>>& obstacles) {
  // As the room's paths are walked: an obstacle takes the cells whose middles its colliders cover, and its own.
  std::vector<Bounds> bodies;
  _takenCells.clear();
  for (const Ref<SceneObject>& obstacle : obstacles) {
    // Taking off the main offset gives a place relative to the grid, and rounding picks the
    // nearest cell: 2.6 cells along becomes cell 3. This records the obstacle's own cell even if
    // it has no solid collider.
    const Vector3 place = obstacle->GetTransform()->Position() - Helpers::GetMainOffset();
    _takenCells.push_back(Vector2Int(RoundToInt(place.x / kCellSize), RoundToInt(place.z / kCellSize)));
    for (const Ref<Collider>& collider : obstacle->GetComponentsInChildren<Collider>()) {
      if (!collider->IsTrigger()) bodies.push_back(collider->GetBounds());
    }
  }
  for (int z = 0; z < levelData.FieldLength; ++z) {
    for (int x = 0; x < levelData.FieldWidth; ++x) {
      const Vector3 middle = Helpers::CalculatePositionByCellWithOffset({x, 0, z});
      const auto covers = [&](const Bounds& body) {
        // Height is ignored and the edges do not count: a body from 2 to 4 leaves a middle at 4
        // free, while one reaching 4.1 takes it.
        return middle.x > body.Min().x && middle.x < body.Max().x && middle.z > body.Min().z && middle.z < body.Max().z;
      };
      if (std::ranges::any_of(bodies, covers)) _takenCells.emplace_back(x, z);
    }
  }
  KeepFloorDetailsOff(levelData.Traps);
}

// Adds to the taken cells without clearing them, so traps that come later join the obstacles and
// traps already noted. The full list is then applied again.
void RoomEnvironment::KeepFloorDetailsOff(const std::vector<TrapConfig>& traps) {
  for (const TrapConfig& trap : traps) {
    for (const TrapConfigCell& cell : trap.Cells) _takenCells.emplace_back(cell.Cell.x, cell.Cell.z);
  }
  ShowFloorDetails();
}

void RoomEnvironment::ShowFloorDetails() const {
  const Ref<EnvironmentSubLevelData> subLevel = Links() ? Links()->GetCurrentSubLevel() : nullptr;
  // A scene without links, a current sub-level or a scenery parent simply has no floor details to
  // hide.
  if (!subLevel || !subLevel->EnvironmentParentGo) return;
  if (const auto scenery = subLevel->EnvironmentParentGo->GetComponent<RoomScenery>())
    scenery->KeepFloorDetailsOff(_takenCells);
}

Ref<IGameEnvironmentLinks> RoomEnvironment::Links() const { return _localDb->EnvironmentSceneLinks; }

// Answers null only when the scene has no links component. If no sub-level fits, that is logged
// and the links are returned all the same.
Ref<IGameEnvironmentLinks> RoomEnvironment::FindAndInitSceneLinks(const Ref<Scene>& scene,
                                                                  const LevelInfoData& levelData) const {
  const auto links = Helpers::GetComponentFromScene<EnvironmentSceneLinks>(scene);
  if (!links) {
    LogError("{} Can't find Environment Scene Links in Scene", kLogPrefix);
    return nullptr;
  }
  // GetEnvScene chooses a sub-level only for a newly loaded scene. A kept scene may now serve a
  // room of another kind or size, so the choice is made here for both cases.
  if (!links->TryInitCurrentEnvironmentData({levelData.EnvironmentType, levelData.GridSize()}))
    LogError("{} Failed init env level : {}", kLogPrefix, levelData.LevelNamePrefix);
  links->GetSceneObject()->SetActive(true);
  links->SetOrderConfigToSubLevels(_dayPresetsOrderConfig);
  return links;
}

// Dungeon and portal rooms set their held preset for every room, even in a kept scene. Otherwise a
// kept scene's day is left running, and a new scene picks up where PauseDay last stopped, or
// starts its own loop if nothing was saved.
void RoomEnvironment::PlayDayPresets(bool sceneIsNew, const LevelInfoData& levelData) {
  const auto portal = _rotationalModeService->GetRotationalModeDecorator<PortalMode>();
  if (_localDb->PlayerProgress->InDungeon()) {
    HoldDayPreset(DungeonPreset(levelData)).Forget();
  } else if (portal && _localDb->GameModeStates == GameModeState::Rotational) {
    HoldDayPreset(portal->GetDayPresets()).Forget();
  } else if (sceneIsNew && _lastDayPreset) {
    Links()->PlayLoopDayPresetFrom(_lastDayPreset->first, _lastDayPreset->second);
  } else if (sceneIsNew) {
    Links()->PlayLoopDayPreset();
  }
}

Task<> RoomEnvironment::HoldDayPreset(std::string preset) {
  // The links are held locally because another room may replace the shared ones during the wait.
  // They are tested afterwards, as their scene may be gone by then.
  const Ref<IGameEnvironmentLinks> links = Links();
  links->PlayLoopDayPresetFrom(preset, 0);
  co_await DelayRealtime(kPresetBlendTime);
  if (links) links->PauseLoopDayPreset();
}

// A neutral character outranks a boss, so a room with both is "Green". Without one, a single boss
// among the spawns makes it "Red"; no boss, or no spawns at all, gives "Grey".
std::string RoomEnvironment::DungeonPreset(const LevelInfoData& levelData) const {
  if (!levelData.NeutralNpc.empty()) return "Green";
  const auto isBoss = [this](const EnemySpawnConfig& enemy) {
    return Helpers::EnemyIsBoss(_monsterCharacteristicsContainer, enemy.EnemyTypeName);
  };
  return std::ranges::any_of(levelData.EnemySpawnPointPositions, isBoss) ? "Red" : "Grey";
}

void RoomEnvironment::ResumeDay() const {
  // A dungeon keeps its one held preset, so the day loop is not started there.
  if (Links() && !_localDb->PlayerProgress->InDungeon()) Links()->PlayLoopDayPreset();
}

void RoomEnvironment::PauseDay() {
  if (!Links()) return;
  // Noted before pausing, so that PlayDayPresets can continue from this preset and time in the
  // next new scene.
  _lastDayPreset = Links()->GetLastDayPresetCompleteValues();
  Links()->PauseLoopDayPreset();
}

std::vector<Ref<SceneObject>> RoomEnvironment::PrepareBlobShadows(
    const std::vector<Ref<SceneObject>>& obstacles) const {
  std::vector<Ref<SceneObject>> shadows;
  for (const Ref<SceneObject>& obstacle : obstacles) {
    const auto shadow = obstacle->GetComponentInChildren<OrientedBlobShadow>();
    if (!shadow) continue;
    // An obstacle at 0.3 keeps its shadow, and one at 0.5 has it destroyed. The shadows that
    // remain are handed back to the caller.
    if (obstacle->GetTransform()->Position().y > kMaxShadowCasterHeight) {
      Destroy(shadow->GetSceneObject());
    } else {
      shadows.push_back(shadow->GetSceneObject());
    }
  }

  const Ref<Light> sun = Links()->GetDirectionalLight();
  const Ref<Light> blobLight = Links()->GetLightForBlobShadows();
  // When both roles fall to one light, switching it off would darken the room, so this case is
  // only logged. A separate blob light is switched off but still passed on below; without one, the
  // sun takes its place.
  if (blobLight == sun) {
    LogWarning("{} In scene equal blob and shadow light: {}", kLogPrefix, SceneManager::GetActiveScene()->name);
  } else if (blobLight) {
    blobLight->SetEnabled(false);
  }
  OrientedBlobShadow::SetAndUpdateDirectionalLightOnBlobs(blobLight ? blobLight : sun);
  return shadows;
}

void RoomEnvironment::UpdateEnvironmentLevelTables() const {
  // Skulls and the level view exclude each other: before a boss level the skulls show, and
  // otherwise the level view does.
  const bool nextIsBoss = _localDb->LevelModel()->IsNextLevelWithBoss();
  for (const auto& skull : Links()->GetLevelEffects<EnvironmentGateSkull>()) skull->SetActive(nextIsBoss);
  _localDb->LevelModel()->UpdateLevelView(!nextIsBoss);
}

void RoomEnvironment::EnableDirectionalLight() const {
  const Ref<Light> sun = Links()->GetDirectionalLight();
  if (!sun) return;
  // The component and its object are switched on separately, since a light shines only when both
  // are active.
  sun->SetEnabled(true);
  sun->GetSceneObject()->SetActive(true);
}

}  // namespace torvane
