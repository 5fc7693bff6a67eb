/*
 * Turns a trap's cell list into rim and fill pieces and starts loading them over an invisible
 * grid. CreateTileCells finds the tile pair by name, lays the grid and any effect tiles, then
 * hands each shape list from GenerateBuildData to CreateTiles with the prefab for that shape. The
 * shape methods read only the cell list and the neighbour tables. Load handles from these steps
 * are gathered in one group, so that the caller can wait for them and release them.
 */
#include "game/battle/traps/complex_tile_controller.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/battle/room/levels/level_info_data.h"

namespace torvane {
namespace {

using RotationOffsetData = ComplexTileImpl::RotationOffsetData;

/// From a cell's centre to the centre of one of its quarters, and to one of its corner points.
constexpr float kQuarterScale = 0.5f;
constexpr float kCornerScale = 1.0f;

}  // namespace

TORVANE_TYPE(ComplexTileController);

// A 2 by 2 block comes out as four convexes on its outer quarters, four fills around its middle,
// four sides halfway along its edges, and no concaves.
ComplexTileImpl::ComplexBuildData ComplexTileImpl::GenerateBuildData(const TrapConfig& trapConfig) {
  std::vector<Vector2Int> allCells;
  for (const TrapConfigCell& cell : trapConfig.Cells) allCells.emplace_back(cell.Cell.x, cell.Cell.z);
  const ComplexTileImpl impl(std::move(allCells));
  // The order must match the fields of ComplexBuildData: the four lists share a type, so a swap
  // would still compile.
  return {impl.GetConvexes(), impl.GetConcaves(), impl.GetSides(), impl.GetFills()};
}

std::vector<RotationOffsetData> ComplexTileImpl::GetConvexes() const {
  std::vector<RotationOffsetData> convexes;
  for (const Vector2Int cell : _allCells) {
    for (const auto& [near, angle] : Corners) {
      // An outer corner needs both side neighbours and the diagonal one to be absent, so a lone
      // cell gets four.
      if (!IsContainAny(near, cell)) convexes.push_back({NineNear[near[CornerOffsetIndex]], angle, cell});
    }
  }
  return convexes;
}

std::vector<RotationOffsetData> ComplexTileImpl::GetConcaves() const {
  std::vector<RotationOffsetData> concaves;
  std::vector<Vector2Int> usedPoints;
  for (const Vector2Int cell : _allCells) {
    for (const auto& [near, angle] : Corners) {
      const int diagonal = near[CornerOffsetIndex];
      // Both side neighbours are there but the diagonal one is not. With cells (0,0), (1,0) and
      // (0,1), only (0,0) passes, at its (1,1) corner, turned by 90.
      if (IsContainNear(diagonal, cell) || !IsContainAll(std::span(near).subspan(1), cell)) continue;
      // Doubling the cell names a corner point in whole numbers. A cell listed twice reaches the
      // same point again and is skipped below.
      const Vector2Int point = cell * 2 + NineNear[diagonal];
      if (Contains(usedPoints, point)) continue;
      usedPoints.push_back(point);
      concaves.push_back({NineNear[diagonal], angle, cell});
    }
  }
  return concaves;
}

std::vector<RotationOffsetData> ComplexTileImpl::GetSides() const {
  std::vector<RotationOffsetData> sides;
  std::vector<RotationOffsetData> usedKeys;
  for (const Vector2Int cell : _allCells) {
    for (const auto& [near, angle] : Sides) {
      // The rim runs straight past this corner point: the neighbour along the edge is there, while
      // the diagonal one and the one across the rim are not.
      if (!IsContainNear(near[SideNearCheckSqrIndex], cell) || IsContainAny(std::span(near).first(2), cell)) continue;
      const Vector2Int offset = NineNear[near[SideOffsetNearIndex]];
      // Only the doubled point tells keys apart. Cells (0,0) and (1,0) both find their shared top
      // edge, with offsets (1,1) and (-1,1), and both keys hold (1,1).
      const RotationOffsetData key{{0, 0}, 0, cell * 2 + offset};
      if (Contains(usedKeys, key)) continue;
      usedKeys.push_back(key);
      sides.push_back({offset, angle, cell});
    }
  }
  return sides;
}

std::vector<RotationOffsetData> ComplexTileImpl::GetFills() const {
  std::vector<RotationOffsetData> fills;
  for (const Vector2Int cell : _allCells) {
    for (const auto& [near, angle] : Corners) {
      // All three neighbours are there, so the piece has no rim to line up, and the table's angle
      // is ignored.
      if (IsContainAll(near, cell)) fills.push_back({NineNear[near[CornerOffsetIndex]], 0, cell});
    }
  }
  return fills;
}

bool ComplexTileImpl::IsContainAny(std::span<const int> indices, Vector2Int cell) const {
  return std::ranges::any_of(indices, [&](int index) { return IsContainNear(index, cell); });
}

bool ComplexTileImpl::IsContainAll(std::span<const int> indices, Vector2Int cell) const {
  return std::ranges::all_of(indices, [&](int index) { return IsContainNear(index, cell); });
}

bool ComplexTileImpl::IsContainNear(int index, Vector2Int cell) const {
  return Contains(_allCells, cell + At(NineNear, index));
}

std::optional<TrapBuildImpl::TrapCellsGroup> ComplexTileController::CreateTileCells(
    const TrapConfig& trapConfig, EnvironmentType envType, std::string_view tileTypeName,
    const TrapsPrefabsConfig& trapsConfig) {
  const auto pair =
      std::ranges::find(trapsConfig.ComplexTilePairs, tileTypeName, &TrapsPrefabsConfig::ComplexTilePair::Key);
  if (pair == trapsConfig.ComplexTilePairs.end()) {
    LogError("Can't create tile : {}", tileTypeName);
    return {};
  }
  const ComplexTile& tile = pair->ComplexTileData;
  const Ref<Transform> visual =
      SceneObject::Create("ComplexVisual_" + std::string(tileTypeName), GetTransform())->GetTransform();
  TrapBuildImpl::TrapCellsGroup group = TrapCellsBuilder::CreateTile1(trapConfig.Cells, tile.NonVisualGridTile,
                                                                      trapsConfig.TrapTilesRoot, GetTransform());
  const ComplexTileRefs& refs = tile.VisualComplexTile.GetTiles(envType);
  if (!refs.VFXRef.IsEmpty()) {
    // Only the handles of the effect tiles are kept; the group's cells stay those of the invisible
    // grid.
    std::ranges::copy(
        TrapCellsBuilder::CreateTile1(trapConfig.Cells, {refs.VFXRef}, trapsConfig.TrapTilesRoot, GetTransform())
            .LoadHandles,
        std::back_inserter(group.LoadHandles));
  }

  const ComplexTileImpl::ComplexBuildData data = ComplexTileImpl::GenerateBuildData(trapConfig);
  // Sides sit on a corner point between cells and take the full scale; the other shapes sit in the
  // middle of a quarter, at half of it.
  for (const auto& [places, piece, scale] :
       {std::tuple(&data.Concaves, &refs.CornerConcaveRef, kQuarterScale),
        std::tuple(&data.Convexes, &refs.CornerConvexRef, kQuarterScale),
        std::tuple(&data.Fills, &refs.FullRef, kQuarterScale), std::tuple(&data.Sides, &refs.SideRef, kCornerScale)})
    std::ranges::copy(CreateTiles(visual, *places, *piece, scale), std::back_inserter(group.LoadHandles));
  return group;
}

std::vector<AssetHandle> ComplexTileController::CreateTiles(
    const Ref<Transform>& parent, const std::vector<ComplexTileImpl::RotationOffsetData>& rotationOffsetDatas,
    const AssetReferenceGameObject& tileRef, float scaleOffset) {
  std::vector<AssetHandle> handles;
  for (const auto& [offset, rotation, cell] : rotationOffsetDatas) {
    // An offset of (-1,1) at scale 0.5 moves the piece by -0.5 in x and +0.5 in z from the cell's
    // centre.
    const Vector3 position = cell.ToVector2().ToXZ() * kCellSize + TrapCellsBuilder::TrapCellOffset() +
                             offset.ToVector2().ToXZ() * scaleOffset;
    handles.push_back(tileRef.InstantiateAsync(position, Quaternion::Euler(0, rotation, 0), parent));
  }
  return handles;
}

}  // namespace torvane
