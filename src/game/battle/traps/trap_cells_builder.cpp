#include "game/battle/traps/trap_cells_builder.h"

#include "engine/scene/scene_object.h"
#include "game/core/helpers/stage_helpers.h"

namespace torvane::TrapCellsBuilder {
namespace {

constexpr Vector2Int kQuarters[] = {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}};

Ref<SceneObject> CreateHolder(const TrapConfigCell& cell, const Ref<SceneObject>& holder,
                              const Ref<Transform>& parent) {
  return Instantiate(holder, Helpers::CalculatePositionByCellWithOffset(cell.Cell), Quaternion::Identity, parent);
}

}  // namespace

TrapCellsGroup CreateTile1(const std::vector<TrapConfigCell>& cells, const Tiles1& tiles,
                           const Ref<SceneObject>& holder, const Ref<Transform>& parent) {
  TrapCellsGroup group;
  for (const TrapConfigCell& cell : cells) {
    group.Cells.push_back(CreateHolder(cell, holder, parent));
    group.LoadHandles.push_back(tiles.FullRef.InstantiateAsync(group.Cells.back()->GetTransform()));
  }
  return group;
}

TrapCellsGroup CreateTile4(const std::vector<TrapConfigCell>& cells, const Tiles4& tiles,
                           const Ref<SceneObject>& holder, const Ref<Transform>& parent) {
  TrapCellsGroup group;
  for (const TrapConfigCell& cell : cells) {
    const Ref<Transform> center = group.Cells.emplace_back(CreateHolder(cell, holder, parent))->GetTransform();
    for (const Vector2Int corner : kQuarters) {
      const auto [piece, forward] = GetQuarter(cells, cell.Cell, corner);
      const Vector3 position = center->Position() + corner.ToVector2().ToXZ() * kCellSize / 4;
      group.LoadHandles.push_back((tiles.*piece).InstantiateAsync(position, Quaternion::LookRotation(forward), center));
    }
  }
  return group;
}

QuarterPiece GetQuarter(const std::vector<TrapConfigCell>& cells, Vector3Int cell, Vector2Int corner) {
  const auto has = [&](int x, int z) {
    return std::ranges::find(cells, cell + Vector3Int{x, 0, z}, &TrapConfigCell::Cell) != cells.end();
  };
  const bool beside = has(corner.x, 0);
  const bool ahead = has(0, corner.y);

  // Every piece has its rim on its left; a corner has one behind it as well.
  const Vector3 rimAtSide = Vector3::Back * static_cast<float>(corner.x);
  const Vector3 rimAtEnd = Vector3::Right * static_cast<float>(corner.y);
  if (beside != ahead) return {&Tiles4::SideRef, ahead ? rimAtSide : rimAtEnd};
  if (beside && has(corner.x, corner.y)) return {&Tiles4::FullRef, Vector3::Forward};

  const Vector3 turned = corner.x < 0 ? (corner.y > 0 ? Vector3::Right : Vector3::Forward)
                                      : (corner.y > 0 ? Vector3::Back : Vector3::Left);
  return {beside ? &Tiles4::CornerConcaveRef : &Tiles4::CornerConvexRef, turned};
}

}  // namespace torvane::TrapCellsBuilder
