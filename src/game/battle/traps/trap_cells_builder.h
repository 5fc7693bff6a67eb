#pragma once

#include "game/battle/traps/trap_build_impl.h"
#include "game/battle/traps/traps_prefabs_config.h"

namespace torvane {

/// The component of a trap's root object that lays its cells.
class ITileCellsBuilder {
 public:
  virtual ~ITileCellsBuilder() = default;
  /// Nothing, and an error in the log, for a type without tiles.
  virtual std::optional<TrapBuildImpl::TrapCellsGroup> CreateTileCells(const TrapConfig& trapConfig,
                                                                       EnvironmentType envType,
                                                                       std::string_view tileTypeName,
                                                                       const TrapsPrefabsConfig& trapsConfig) = 0;
};

/// Lays tiles on cells. The holders exist at once, and the pieces follow as they load.
namespace TrapCellsBuilder {

/// From a cell's corner point to its centre: a holder stands at twice its cell, and then this.
Vector3 TrapCellOffset();

TrapBuildImpl::TrapCellsGroup CreateTile1(const std::vector<TrapConfigCell>& cells, const Tiles1& tilesPrefabs,
                                          const Ref<SceneObject>& holder, const Ref<Transform>& parent);
TrapBuildImpl::TrapCellsGroup CreateTile4(const std::vector<TrapConfigCell>& cells, const Tiles4& tilesPrefabs,
                                          const Ref<SceneObject>& holder, const Ref<Transform>& parent);

/// The piece that covers a quarter of a cell, and the way that it faces.
struct QuarterPiece {
  AssetReferenceGameObject Piece;
  Vector3 Forward;
};

/// The quarters of `cell`, by whether its neighbour beside, ahead and on the diagonal are in `cells` (each once).
QuarterPiece GetLeftTop(const Tiles4& tiles, const std::vector<Vector3Int>& cells, Vector3Int cell);
QuarterPiece GetLeftBottom(const Tiles4& tiles, const std::vector<Vector3Int>& cells, Vector3Int cell);
QuarterPiece GetRightTop(const Tiles4& tiles, const std::vector<Vector3Int>& cells, Vector3Int cell);
QuarterPiece GetRightBottom(const Tiles4& tiles, const std::vector<Vector3Int>& cells, Vector3Int cell);

}  // namespace TrapCellsBuilder
}  // namespace torvane
