/*
 * Reads the trap prefabs and tiles from their assets and finds the root object for a trap type. It
 * also registers the check that decides which names are valid as keys of the kind "trap".
 */
#include "game/battle/traps/traps_prefabs_config.h"

#include "engine/assets/content_check.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/battle/traps/trap_entity_view.h"

namespace torvane {
namespace {

// A name is valid if either tile table has it, whether the trap lays one tile on a cell or four.
bool IsTrapType(std::string_view name) {
  const auto names = [&](const auto& pair) { return pair.first == name; };
  return std::ranges::any_of(TrapTypeName::TileNameToTile1, names) ||
         std::ranges::any_of(TrapTypeName::TileNameToTile4, names);
}

}  // namespace

TORVANE_KEY_KIND("trap", IsTrapType);
TORVANE_TYPE(TrapTile1Config);
TORVANE_TYPE(TrapTile4Config);
TORVANE_TYPE(TrapsPrefabsConfig);

void TrapsPrefabsConfig::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _traps, TrapTilesRoot, Tile4Pairs, Tile1Pairs, ComplexTilePairs);
}

Ref<TrapEntityView> TrapsPrefabsConfig::GetPrefabByTypeName(std::string_view trapTypeName) const {
  // With duplicate keys the first pair wins.
  const auto pair = std::ranges::find(_traps, trapTypeName, &TrapControllerPair::Key);
  if (pair != _traps.end()) return pair->TrapEntityView;
  LogError("Can't find ecs object for tile: {}", trapTypeName);
  return nullptr;
}

}  // namespace torvane
