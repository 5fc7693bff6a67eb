#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/config/generic_config_override.h"

namespace torvane {

/// Marks an obstacle, for its pool.
class ObstacleTypeComponent : public Component {};

/// The prefab of each obstacle, with its variants by environment.
class ObstaclePrefabsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;
  /// Logs an error, and answers an empty reference, when there is none.
  AssetReferenceGameObject GetAssetRefByKeyEnv(std::string_view key, EnvironmentType envType) const;

  std::vector<AssetReferenceGameObjectOverridesByStringWithMultipleEnvironments> ObstacleOverrideRefs;
};

}  // namespace torvane
