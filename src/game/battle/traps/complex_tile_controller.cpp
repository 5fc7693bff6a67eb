#include "game/battle/traps/complex_tile_controller.h"

#include <set>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/core/helpers/stage_helpers.h"

namespace torvane {
namespace {

/// A corner of a cell, and the turn of the corner piece that fits it.
constexpr std::pair<Vector2Int, float> kCorners[] = {{{-1, 1}, 0}, {{1, 1}, 90}, {{1, -1}, 180}, {{-1, -1}, 270}};

/// An edge piece lies at a corner of a cell when the rim runs on past it, into the neighbour `along`.
struct Side {
  Vector2Int corner;
  Vector2Int along;
  float angle;
};
constexpr Side kSides[] = {
    {{-1, 1}, {-1, 0}, 0},  {{1, 1}, {1, 0}, 0},      {{1, 1}, {0, 1}, 90},     {{1, -1}, {0, -1}, 90},
    {{1, -1}, {1, 0}, 180}, {{-1, -1}, {-1, 0}, 180}, {{-1, -1}, {0, -1}, 270}, {{-1, 1}, {0, 1}, 270},
};

}  // namespace

TORVANE_TYPE(ComplexTileController);

ComplexBuildData ComplexTileImpl::GenerateBuildData(const TrapConfig& trapConfig) {
  std::vector<Vector2Int> cells;
  for (const TrapConfigCell& cell : trapConfig.Cells) cells.emplace_back(cell.Cell.x, cell.Cell.z);

  ComplexBuildData data;
  // Neighbours share their corner points, and a point takes one piece.
  std::set<Vector2Int> concavePoints;
  std::set<Vector2Int> sidePoints;
  for (const Vector2Int cell : cells) {
    const auto has = [&](Vector2Int offset) { return Contains(cells, cell + offset); };
    for (const auto& [corner, angle] : kCorners) {
      const int besides = has({corner.x, 0}) + has({0, corner.y});
      if (besides == 0 && !has(corner)) data.Convexes.push_back({corner, angle, cell});
      if (besides == 2 && has(corner)) data.Fills.push_back({corner, 0, cell});
      if (besides == 2 && !has(corner) && concavePoints.insert(cell * 2 + corner).second)
        data.Concaves.push_back({corner, angle, cell});
    }
    for (const auto& [corner, along, angle] : kSides) {
      if (has(along) && !has(corner) && !has(corner - along) && sidePoints.insert(cell * 2 + corner).second)
        data.Sides.push_back({corner, angle, cell});
    }
  }
  return data;
}

std::optional<TrapCellsGroup> ComplexTileController::CreateTileCells(const TrapConfig& trapConfig,
                                                                     EnvironmentType envType,
                                                                     const TrapsPrefabsConfig& trapsConfig) {
  const ComplexTile* tile = TryGet(trapsConfig.ComplexTilePairs, trapConfig.TrapTypeName);
  if (!tile) {
    LogError("Can't create tile : {}", trapConfig.TrapTypeName);
    return {};
  }
  const Ref<Transform> visual =
      SceneObject::Create("ComplexVisual_" + trapConfig.TrapTypeName, GetTransform())->GetTransform();
  TrapCellsGroup group = TrapCellsBuilder::CreateTile1(trapConfig.Cells, tile->NonVisualGridTile,
                                                       trapsConfig.TrapTilesRoot, GetTransform());
  const ComplexTileRefs& refs = tile->VisualComplexTile.GetTiles(envType);
  if (!refs.VFXRef.IsEmpty()) {
    std::ranges::copy(
        TrapCellsBuilder::CreateTile1(trapConfig.Cells, {refs.VFXRef}, trapsConfig.TrapTilesRoot, GetTransform())
            .LoadHandles,
        std::back_inserter(group.LoadHandles));
  }

  const auto createTiles = [&](const std::vector<RotationOffsetData>& places, const AssetReference& piece,
                               float scaleOffset) {
    for (const auto& [offset, rotation, cell] : places) {
      const Vector3 position =
          Helpers::CalculatePositionByCellWithOffset({cell.x, 0, cell.y}) + offset.ToVector2().ToXZ() * scaleOffset;
      group.LoadHandles.push_back(piece.InstantiateAsync(position, Quaternion::Euler(0, rotation, 0), visual));
    }
  };
  constexpr float kQuarterCenter = kCellSize / 4;
  const ComplexBuildData data = ComplexTileImpl::GenerateBuildData(trapConfig);
  createTiles(data.Concaves, refs.CornerConcaveRef, kQuarterCenter);
  createTiles(data.Convexes, refs.CornerConvexRef, kQuarterCenter);
  createTiles(data.Fills, refs.FullRef, kQuarterCenter);
  createTiles(data.Sides, refs.SideRef, kCellSize / 2);
  return group;
}

}  // namespace torvane
