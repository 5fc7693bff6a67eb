/*
 * Swaps the battle world: starting one puts a fresh instance of the prefab under this object, and
 * stopping one destroys it. `_ecsInstance` is the record of a live world, so both methods test it
 * first.
 */
#include "game/battle/game_ecs_launcher.h"

#include "engine/base/log.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/scene_helpers.h"

namespace torvane {
TORVANE_TYPE(GameECSLauncher);

void GameECSLauncher::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _rootEcsPrefab, _disableOnStopGame, _enableOnStartGame);
}

void GameECSLauncher::RunNewECS() {
  if (_ecsInstance) {
    LogError("[GAME INSTALLER] ECS is runned, destroy previous");
    Destroy(_ecsInstance);
  }
  _ecsInstance = _container->Instantiate(_rootEcsPrefab, GetTransform());
  Helpers::SetActive(_enableOnStartGame, true);
}

void GameECSLauncher::StopECS() {
  if (_ecsInstance) {
    // The field is cleared as the world goes, so a second stop logs an error instead of destroying
    // it twice.
    Destroy(std::exchange(_ecsInstance, nullptr));
  } else {
    LogError("[GAME INSTALLER] Destroy empty ecs");
  }
  Helpers::SetActive(_disableOnStopGame, false);
}

}  // namespace torvane
