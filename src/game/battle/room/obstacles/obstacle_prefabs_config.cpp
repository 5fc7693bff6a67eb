/*
 * Resolves obstacle keys against the config's entries, both to find a prefab for an environment
 * and to tell whether a key is known at all.
 */
#include "game/battle/room/obstacles/obstacle_prefabs_config.h"

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/base/log.h"
#include "engine/serial/archive.h"

namespace torvane {
namespace {

// Looks at the keys alone, so it is true even for an entry that has no prefab for some
// environment.
bool ObstacleExists(std::string_view key) {
  const auto config = Assets::Load<ObstaclePrefabsConfig>("config/obstacles");
  return std::ranges::any_of(config->ObstacleOverrideRefs, [&](const auto& entry) { return entry.Key == key; });
}

}  // namespace

TORVANE_KEY_KIND("obstacle", ObstacleExists);
TORVANE_TYPE(ObstacleTypeComponent);
TORVANE_TYPE(ObstaclePrefabsConfig);

void ObstaclePrefabsConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, ObstacleOverrideRefs); }

AssetReferenceGameObject ObstaclePrefabsConfig::GetAssetRefByKeyEnv(std::string_view key,
                                                                    EnvironmentType envType) const {
  for (const auto& entry : ObstacleOverrideRefs) {
    if (entry.Key != key) continue;
    if (const AssetReferenceGameObject& prefab = entry.GetOverride(envType); !prefab.IsEmpty()) return prefab;
    // The first entry with the key settles the search; if its prefab is empty, the lookup goes on
    // to the error.
    break;
  }
  LogError("Can't find {} in {}", key, Name());
  return {};
}

}  // namespace torvane
