/*
 * Hands the three prefab tables, which the lookups by character type read, to the archive.
 */
#include "game/config/player_prefabs_config.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(PlayerPrefabsConfig);

void PlayerPrefabsConfig::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _menuPlayerPrefabs, _mapMenuPlayerPrefabs, _gamePlayerPrefabs);
}

}  // namespace torvane
