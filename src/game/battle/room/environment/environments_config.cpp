/*
 * Reads the table of environment scenes and looks up a room's scene by exact kind and size.
 */
#include "game/battle/room/environment/environments_config.h"

#include "engine/base/log.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(EnvironmentsConfig);

void EnvironmentItem::Describe(Archive& archive) {
  // The nested pair is laid out flat as two fields, so names and values must stay in the same
  // order.
  archive.Fields("EnvironmentType, GridSize, SceneRef",
                 {EnvironmentType.EnvironmentType, EnvironmentType.GridSize, SceneRef});
}

void EnvironmentsConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, EnvironmentItems); }

AssetReference EnvironmentsConfig::GetSceneRef(const EnvironmentData& envData) const {
  // With duplicate entries, the first one wins.
  const auto item = std::ranges::find(EnvironmentItems, envData, &EnvironmentItem::EnvironmentType);
  if (item != EnvironmentItems.end()) return item->SceneRef;
  LogError("[ENVIRONMENT CONFIG]Can't find environment type {} and grid size {} in {}", envData.EnvironmentType,
           envData.GridSize, Name());
  return {};
}

}  // namespace torvane
