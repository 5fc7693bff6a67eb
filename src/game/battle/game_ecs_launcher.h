#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Creates and destroys the battle world of each room.
class GameECSLauncher : public Component {
 public:
  void Describe(Archive& archive) override;

  void RunNewECS();
  /// The world has stopped when this returns.
  void StopECS();

 private:
  Inject<Container> _container;
  Ref<SceneObject> _rootEcsPrefab;
  std::vector<Ref<SceneObject>> _disableOnStopGame;
  std::vector<Ref<SceneObject>> _enableOnStartGame;
  Ref<SceneObject> _ecsInstance;
};

}  // namespace torvane
