#pragma once

#include <array>

#include "engine/scene/component.h"
#include "game/battle/traps/trap_cells_builder.h"

namespace torvane {

/// Traces the outline of a trap's cells: which quarters of them take a fill, an outer or an inner corner, and which
/// corner points an edge piece.
class ComplexTileImpl {
 public:
  /// A cell and its eight neighbours, laid out as a numeric keypad with +z up; 0 is spare.
  static constexpr std::array<Vector2Int, 10> NineNear = {
      {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

  /// Three neighbours of a cell, by their `NineNear` indices, and the turn of the piece that they decide.
  struct NearData {
    std::array<int, 3> NearSqr;
    float RotateAngle = 0;
  };

  /// One piece: towards a neighbour of a cell, turned about the vertical axis.
  struct RotationOffsetData {
    bool operator==(const RotationOffsetData&) const = default;

    Vector2Int Offset;
    float Rotation = 0;
    Vector2Int CellPos;
  };

  /// The quarter pieces that a trap's cells are laid with, by their shape.
  struct ComplexBuildData {
    std::vector<RotationOffsetData> Convexes;
    std::vector<RotationOffsetData> Concaves;
    std::vector<RotationOffsetData> Sides;
    std::vector<RotationOffsetData> Fills;
  };

  /// The quarters of a cell: the diagonal neighbour first, then the two beside it.
  static constexpr int CornerOffsetIndex = 0;
  static constexpr NearData Corners[] = {{{1, 2, 4}, 0}, {{3, 2, 6}, 90}, {{9, 6, 8}, 180}, {{7, 8, 4}, 270}};
  /// An edge lies on the corner point of its first index, where the rim runs on into its last.
  static constexpr int SideOffsetNearIndex = 0;
  static constexpr int SideNearCheckSqrIndex = 2;
  static constexpr NearData Sides[] = {{{1, 2, 4}, 0},   {{3, 2, 6}, 0},   {{3, 6, 2}, 90},  {{9, 6, 8}, 90},
                                       {{9, 8, 6}, 180}, {{7, 8, 4}, 180}, {{7, 4, 8}, 270}, {{1, 4, 2}, 270}};

  explicit ComplexTileImpl(std::vector<Vector2Int> allCells) : _allCells(std::move(allCells)) {}

  static ComplexBuildData GenerateBuildData(const TrapConfig& trapConfig);

  std::vector<RotationOffsetData> GetConvexes() const;
  /// A point where two cells meet takes one inner corner.
  std::vector<RotationOffsetData> GetConcaves() const;
  /// Neighbours share their corner points, and a point takes one edge.
  std::vector<RotationOffsetData> GetSides() const;
  std::vector<RotationOffsetData> GetFills() const;

  bool IsContainAny(std::span<const int> indices, Vector2Int cell) const;
  bool IsContainAll(std::span<const int> indices, Vector2Int cell) const;
  bool IsContainNear(int index, Vector2Int cell) const;

 private:
  /// In the order of the trap's cells, a cell listed twice twice.
  std::vector<Vector2Int> _allCells;
};

/// Draws a trap as one area with a rim, over invisible tiles that do the touching.
class ComplexTileController : public Component, public ITileCellsBuilder {
 public:
  std::optional<TrapBuildImpl::TrapCellsGroup> CreateTileCells(const TrapConfig& trapConfig, EnvironmentType envType,
                                                               std::string_view tileTypeName,
                                                               const TrapsPrefabsConfig& trapsConfig) override;
  /// A piece for each place, `scaleOffset` units from its cell's centre for each cell of its offset.
  static std::vector<AssetHandle> CreateTiles(
      const Ref<Transform>& parent, const std::vector<ComplexTileImpl::RotationOffsetData>& rotationOffsetDatas,
      const AssetReferenceGameObject& tileRef, float scaleOffset);
};

}  // namespace torvane
