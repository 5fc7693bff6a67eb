#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "game/prelude.h"

namespace torvane {

/// Keeps the battle's step clouds, footsteps and trap templates out of memory in the menu, and binds them for a run.
class GameSessionAACfg : public Asset {
 public:
  static constexpr char kStepCloudsId[] = "StepCloudsConfig";

  void Describe(Archive& archive) override;
  void OnInjected() override { _isLoaded = false; }

  /// Does nothing when they are bound already. A failure is logged, and the next call tries again.
  Task<> BindGameSessionConfigs(Action<float> onPercentsComplete = {});
  void ReleaseGameConfigs();

 private:
  AssetReference _stepsCloudConfigRef;
  AssetReference _stepsConfigRef;
  AssetReference _trapsPrefabsConfigRef;
  Inject<Container> _container;
  bool _isLoaded = false;
};

}  // namespace torvane
