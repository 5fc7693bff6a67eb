/*
 * Holds one additively loaded environment scene and swaps it when a room's config entry names
 * another. The stored key serves two ends: it tells whether the loaded scene can be kept, and once
 * cleared on exit it tells a load still under way to give up.
 */
#include "game/battle/room/environment/environment_scene_pool.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/battle/room/environment/environments_config.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/presentation/environment/environment_scene_links.h"

namespace torvane {

namespace {

/// Lets a new scene's components start before its sub-level is chosen.
constexpr float kSettleTime = 0.1f;

}  // namespace

Task<EnvironmentScenePool::EnvScene> EnvironmentScenePool::GetEnvScene(Ref<LevelInfoData> levelData,
                                                                       Ref<EnvironmentsConfig> envConfig,
                                                                       Action<float> onPercentsComplete) {
  const EnvironmentData environment{levelData->EnvironmentType, levelData->GridSize()};
  const AssetReference sceneRef = envConfig->GetSceneRef(environment);
  if (sceneRef.IsEmpty()) throw NullError("The room has no environment scene");
  // The exchange stores the new key and hands back the old one for the comparison. The key must be
  // set before the load is awaited, because an empty key afterwards means cancelled.
  if (std::exchange(_currentSceneGUID, sceneRef.Key()) == sceneRef.Key() && _currentSceneInstance) {
    LogInfo("Scene Preload:PREVIOUS");
    co_return EnvScene{_currentSceneInstance, false};
  }

  if (_currentSceneInstance) SceneManager::UnloadScene(_currentSceneInstance);
  const std::string sceneName = sceneRef.Key().substr(sceneRef.Key().find('/') + 1);
  _currentSceneInstance = co_await SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive);
  if (_currentSceneGUID.empty()) {
    // The battle was left while it loaded.
    SceneManager::UnloadScene(_currentSceneInstance);
    throw Cancelled();
  }
  // Progress is reported once, when the load ends; a kept scene returns earlier and reports
  // nothing.
  onPercentsComplete(1.0f);
  SceneManager::SetActiveScene(_currentSceneInstance);
  co_await Delay(kSettleTime);
  // The battle can also be left during this wait, so the scene is tested again before it is
  // searched.
  if (!_currentSceneInstance) throw Cancelled();

  const auto links = Helpers::GetComponentFromScene<EnvironmentSceneLinks>(_currentSceneInstance);
  // A sub-level that cannot be chosen is only logged, and the scene is still handed out.
  if (links && !links->TryInitCurrentEnvironmentData(environment))
    LogError("[ROOM BUILD] Failed init env level : {}", levelData->LevelNamePrefix);
  co_return EnvScene{_currentSceneInstance, true};
}

void EnvironmentScenePool::DespawnAllOnSwitchLevel() {
  if (!_currentSceneInstance) return;
  for (const Ref<IReleasePool>& pool : Helpers::GetComponentsFromScene<IReleasePool>(_currentSceneInstance)) {
    pool->DespawnAllOnSwitchLevel();
  }
}

// The key is cleared even when no scene is held, since a load may be in flight and GetEnvScene
// checks for that.
void EnvironmentScenePool::ReleaseAllPoolsOnExitGame() {
  if (_currentSceneInstance) SceneManager::UnloadScene(_currentSceneInstance);
  _currentSceneGUID.clear();
}

}  // namespace torvane
