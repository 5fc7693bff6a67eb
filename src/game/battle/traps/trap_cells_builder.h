#pragma once

#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/traps/traps_prefabs_config.h"

namespace torvane {

/// A trap's holder for each cell, and the loads of the pieces in them.
struct TrapCellsGroup {
  std::vector<Ref<SceneObject>> Cells;
  std::vector<AssetHandle> LoadHandles;
};

/// The component of a trap's root object that lays its cells.
class ITileCellsBuilder {
 public:
  virtual ~ITileCellsBuilder() = default;
  /// Nothing, and an error in the log, for a type without tiles.
  virtual std::optional<TrapCellsGroup> CreateTileCells(const TrapConfig& trapConfig, EnvironmentType envType,
                                                        const TrapsPrefabsConfig& trapsConfig) = 0;
};

/// Lays tiles on cells. The holders exist at once, and the pieces follow as they load.
namespace TrapCellsBuilder {

TrapCellsGroup CreateTile1(const std::vector<TrapConfigCell>& cells, const Tiles1& tiles,
                           const Ref<SceneObject>& holder, const Ref<Transform>& parent);
TrapCellsGroup CreateTile4(const std::vector<TrapConfigCell>& cells, const Tiles4& tiles,
                           const Ref<SceneObject>& holder, const Ref<Transform>& parent);

struct QuarterPiece {
  AssetReferenceGameObject Tiles4::* Piece;
  Vector3 Forward;
};

/// The piece for the quarter of a cell that lies towards `corner`, such as (-1, 1) for the left top.
QuarterPiece GetQuarter(const std::vector<TrapConfigCell>& cells, Vector3Int cell, Vector2Int corner);

}  // namespace TrapCellsBuilder
}  // namespace torvane
