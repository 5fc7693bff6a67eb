#include "game/battle/traps/tile_controller.h"

#include "engine/animation/animator.h"
#include "engine/base/log.h"

namespace torvane {

TORVANE_TYPE(TileController);
TORVANE_TYPE(AnimatedTrapController);

std::optional<TrapCellsGroup> TileController::CreateTileCells(const TrapConfig& trapConfig, EnvironmentType envType,
                                                              const TrapsPrefabsConfig& trapsConfig) {
  const std::string& name = trapConfig.TrapTypeName;
  for (const auto& [tileName, type] : TrapTypeName::TileNameToTile1) {
    if (tileName != name) continue;
    if (const auto* tiles = TryGet(trapsConfig.Tile1Pairs, type))
      return TrapCellsBuilder::CreateTile1(trapConfig.Cells, tiles->GetTiles(envType), trapsConfig.TrapTilesRoot,
                                           GetTransform());
    LogError("Can't find tiles :{} for Tile 1", name);
    return {};
  }
  for (const auto& [tileName, type] : TrapTypeName::TileNameToTile4) {
    if (tileName != name) continue;
    if (const auto* tiles = TryGet(trapsConfig.Tile4Pairs, type))
      return TrapCellsBuilder::CreateTile4(trapConfig.Cells, tiles->GetTiles(envType), trapsConfig.TrapTilesRoot,
                                           GetTransform());
    LogError("Can't find tiles :{} for Tile 4", name);
    return {};
  }
  LogError("Can't create tile : {}", name);
  return {};
}

void AnimatedTrapController::Describe(Archive& archive) {
  TileController::Describe(archive);
  TORVANE_FIELDS(archive, _animatorAttackActivateParam, _animatorAttackDeactivateParam);
}

void AnimatedTrapController::Attack(bool isActive) {
  for (const Ref<Animator>& animator : GetComponentsInChildren<Animator>())
    animator->SetTrigger(isActive ? _animatorAttackActivateParam : _animatorAttackDeactivateParam);
}

}  // namespace torvane
