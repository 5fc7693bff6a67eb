/*
 * Switching level leaves the current scene loaded and only asks the pools found in it to despawn,
 * while exiting the game unloads the scene and clears the remembered GUID.
 */
#include "game/battle/room/environment_scene_pool.h"

#include "engine/scene/scene.h"
#include "game/core/helpers/scene_helpers.h"

namespace torvane {

void EnvironmentScenePool::DespawnAllOnSwitchLevel() {
  if (!_currentSceneInstance) return;
  for (const Ref<IReleasePool>& pool : Helpers::GetComponentsFromScene<IReleasePool>(_currentSceneInstance)) {
    pool->DespawnAllOnSwitchLevel();
  }
}

void EnvironmentScenePool::ReleaseAllPoolsOnExitGame() {
  if (_currentSceneInstance) SceneManager::UnloadScene(_currentSceneInstance);
  _currentSceneGUID.clear();
}

}  // namespace torvane
