#pragma once

#include "engine/scene/component.h"
#include "game/battle/traps/trap_cells_builder.h"

namespace torvane {

/// One piece of an outlined area: at a corner of a cell, turned about the vertical axis.
struct RotationOffsetData {
  bool operator==(const RotationOffsetData&) const = default;

  Vector2Int Offset;
  float Rotation = 0;
  Vector2Int CellPos;
};

struct ComplexBuildData {
  std::vector<RotationOffsetData> Convexes;
  std::vector<RotationOffsetData> Concaves;
  std::vector<RotationOffsetData> Sides;
  std::vector<RotationOffsetData> Fills;
};

namespace ComplexTileImpl {

/// Traces the outline of a trap's cells.
ComplexBuildData GenerateBuildData(const TrapConfig& trapConfig);

}  // namespace ComplexTileImpl

/// Draws a trap as one area with a rim, over invisible tiles that do the touching.
class ComplexTileController : public Component, public ITileCellsBuilder {
 public:
  std::optional<TrapCellsGroup> CreateTileCells(const TrapConfig& trapConfig, EnvironmentType envType,
                                                const TrapsPrefabsConfig& trapsConfig) override;
};

}  // namespace torvane
