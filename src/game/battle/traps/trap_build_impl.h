#pragma once

#include "engine/assets/asset_handle.h"
#include "game/battle/room/levels/level_info_data.h"

namespace torvane {

class TrapEntityView;
class TrapsPrefabsConfig;

/// Lays a room's traps: an object for each, from its type's prefab, whose builder puts a holder on each of its cells
/// and loads the pieces into them. Arming them waits for the room build, once every piece has loaded.
class TrapBuildImpl : public Object {
 public:
  /// What one trap is built from.
  struct TrapInfo {
    TrapConfig Cfg;
    Ref<Transform> RootLevel;
    EnvironmentType EnvType = EnvironmentType::Default;
  };

  /// A trap's holder for each cell, and the loads of the pieces in them.
  struct TrapCellsGroup {
    std::vector<Ref<SceneObject>> Cells;
    std::vector<AssetHandle> LoadHandles;
  };

  /// A trap that has been laid, and is not armed yet.
  struct TrapGroupData {
    Ref<TrapEntityView> TrapEntityViewController;
    TrapBuildImpl::TrapCellsGroup TrapCellsGroup;
    TrapConfig Config;
  };

  /// In the order of the configs. A trap without a prefab or tiles is logged and left out.
  std::vector<TrapGroupData> CreateTrapViews(const std::vector<TrapConfig>& trapConfigs, EnvironmentType envType,
                                             const Ref<Transform>& rootLevel,
                                             const TrapsPrefabsConfig& trapsPrefabsConfig);
  std::optional<TrapGroupData> CreateTiles(const TrapInfo& trapInfo, const TrapsPrefabsConfig& trapsCfg);

 private:
  /// Makes the trap's object, so that its builder's saws find the run's state from their first step.
  Inject<Container> _container;
};

}  // namespace torvane
