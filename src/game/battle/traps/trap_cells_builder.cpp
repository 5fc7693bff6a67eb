/*
 * Lays a trap's floor by making a holder at each cell and starting the asynchronous load of its
 * pieces into it. CreateTile1 puts one piece on a cell, while CreateTile4 puts four and lets
 * Quarter choose and turn each by the three neighbours at that corner. Both return holders and
 * load handles in the order of the cells passed in, so a caller can match a handle to its cell by
 * index.
 */
#include "game/battle/traps/trap_cells_builder.h"

#include "engine/scene/scene_object.h"
#include "game/core/helpers/stage_helpers.h"

namespace torvane::TrapCellsBuilder {
namespace {

using TrapCellsGroup = TrapBuildImpl::TrapCellsGroup;

/// Towards a quarter of a cell, in cells: (-1, 1) is the left top.
QuarterPiece Quarter(const Tiles4& tiles, const std::vector<Vector3Int>& cells, Vector3Int cell, Vector2Int corner) {
  // The corner's second number is a step along z, since the cells lie flat and y stays as it is.
  const auto has = [&](int x, int z) { return Contains(cells, cell + Vector3Int{x, 0, z}); };
  const bool beside = has(corner.x, 0);
  const bool ahead = has(0, corner.y);

  // Every piece has its rim on its left; a corner has one behind it as well.
  if (beside && ahead && has(corner.x, corner.y)) return {tiles.FullRef, Vector3::Forward};
  // Multiplying by the corner's sign turns the rim outwards: at x = -1 the piece faces forward and
  // its left is -x, at x = 1 it faces back and its left is +x.
  if (ahead && !beside) return {tiles.SideRef, Vector3::Back * static_cast<float>(corner.x)};
  if (beside && !ahead) return {tiles.SideRef, Vector3::Right * static_cast<float>(corner.y)};
  // Either both neighbours or neither are left here: with both, just the diagonal is missing and
  // the corner is concave; with neither it is convex.
  const Vector3 turned = corner.x < 0 ? (corner.y > 0 ? Vector3::Right : Vector3::Forward)
                                      : (corner.y > 0 ? Vector3::Back : Vector3::Left);
  return {beside ? tiles.CornerConcaveRef : tiles.CornerConvexRef, turned};
}

using QuarterRule = QuarterPiece (*)(const Tiles4&, const std::vector<Vector3Int>&, Vector3Int);

/// In the order of a cell's load handles, with where each piece stands from the centre.
struct QuarterPlace {
  QuarterRule rule;
  // Half a unit each way, as a cell is two units wide and a quarter is one.
  Vector3 shift;
};
const QuarterPlace kQuarters[] = {{GetLeftTop, {-0.5f, 0, 0.5f}},
                                  {GetLeftBottom, {-0.5f, 0, -0.5f}},
                                  {GetRightTop, {0.5f, 0, 0.5f}},
                                  {GetRightBottom, {0.5f, 0, -0.5f}}};

Ref<SceneObject> CreateHolder(const TrapConfigCell& cell, const Ref<SceneObject>& holder,
                              const Ref<Transform>& parent) {
  return Instantiate(holder, Helpers::CalculatePositionByCellWithOffset(cell.Cell), Quaternion::Identity, parent);
}

}  // namespace

Vector3 TrapCellOffset() { return Helpers::GetMainOffset(); }

TrapCellsGroup CreateTile1(const std::vector<TrapConfigCell>& cells, const Tiles1& tilesPrefabs,
                           const Ref<SceneObject>& holder, const Ref<Transform>& parent) {
  TrapCellsGroup group;
  for (const TrapConfigCell& cell : cells) {
    group.Cells.push_back(CreateHolder(cell, holder, parent));
    group.LoadHandles.push_back(tilesPrefabs.FullRef.InstantiateAsync(group.Cells.back()->GetTransform()));
  }
  return group;
}

TrapCellsGroup CreateTile4(const std::vector<TrapConfigCell>& cells, const Tiles4& tilesPrefabs,
                           const Ref<SceneObject>& holder, const Ref<Transform>& parent) {
  std::vector<Vector3Int> distinct;
  for (const TrapConfigCell& cell : cells) {
    // A repeated cell is dropped from the neighbour list alone; it still gets a holder and pieces
    // of its own below.
    if (!Contains(distinct, cell.Cell)) distinct.push_back(cell.Cell);
  }
  TrapCellsGroup group;
  for (const TrapConfigCell& cell : cells) {
    const Ref<Transform> center = group.Cells.emplace_back(CreateHolder(cell, holder, parent))->GetTransform();
    for (const auto& [rule, shift] : kQuarters) {
      const auto [piece, forward] = rule(tilesPrefabs, distinct, cell.Cell);
      // Four handles go in for each cell, so those of cell i start at index 4 * i.
      group.LoadHandles.push_back(
          piece.InstantiateAsync(center->Position() + shift, Quaternion::LookRotation(forward), center));
    }
  }
  return group;
}

QuarterPiece GetLeftTop(const Tiles4& tiles, const std::vector<Vector3Int>& cells, Vector3Int cell) {
  return Quarter(tiles, cells, cell, {-1, 1});
}
QuarterPiece GetLeftBottom(const Tiles4& tiles, const std::vector<Vector3Int>& cells, Vector3Int cell) {
  return Quarter(tiles, cells, cell, {-1, -1});
}
QuarterPiece GetRightTop(const Tiles4& tiles, const std::vector<Vector3Int>& cells, Vector3Int cell) {
  return Quarter(tiles, cells, cell, {1, 1});
}
QuarterPiece GetRightBottom(const Tiles4& tiles, const std::vector<Vector3Int>& cells, Vector3Int cell) {
  return Quarter(tiles, cells, cell, {1, -1});
}

}  // namespace torvane::TrapCellsBuilder
