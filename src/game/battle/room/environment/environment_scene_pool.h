#pragma once

#include "game/config/pools/pool_interfaces.h"
#include "game/prelude.h"

namespace engine {
class Scene;
}  // namespace engine

namespace torvane {

class EnvironmentsConfig;
class LevelInfoData;

/// Keeps the one loaded environment scene for as long as room after room asks for it.
class EnvironmentScenePool : public Object, public IReleasePool {
 public:
  /// The scene, and whether it was loaded for this room rather than kept from the last.
  struct EnvScene {
    Ref<engine::Scene> Scene;
    bool IsNew = false;
  };

  /// Throws for a room that has no scene.
  Task<EnvScene> GetEnvScene(Ref<LevelInfoData> levelData, Ref<EnvironmentsConfig> envConfig,
                             Action<float> onPercentsComplete);

  void DespawnAllOnSwitchLevel() override;
  void ReleaseAllPoolsOnExitGame() override;

 private:
  Ref<Scene> _currentSceneInstance;
  std::string _currentSceneGUID;
};

}  // namespace torvane
