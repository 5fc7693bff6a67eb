/*
 * Describes the obstacle config to the archive and looks up the prefab for an obstacle key in a
 * given environment.
 */
#include "game/battle/room/obstacle_prefabs_config.h"

#include "engine/base/log.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(ObstacleTypeComponent);
TORVANE_TYPE(ObstaclePrefabsConfig);

void ObstaclePrefabsConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, ObstacleOverrideRefs); }

AssetReferenceGameObject ObstaclePrefabsConfig::GetAssetRefByKeyEnv(std::string_view key, EnvironmentType envType) const {
  for (const auto& entry : ObstacleOverrideRefs) {
    if (entry.Key != key) continue;
    if (const AssetReferenceGameObject& prefab = entry.GetOverride(envType); !prefab.IsEmpty()) return prefab;
    // The first entry with the key settles it: a later one with the same key is never tried.
    break;
  }
  LogError("Can't find {} in {}", key, Name());
  return {};
}

}  // namespace torvane
