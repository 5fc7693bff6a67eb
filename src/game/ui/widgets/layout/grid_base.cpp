/*
 * Divides the grid's width evenly among its columns. The fitting runs in Awake, at each change of
 * the rectangle's size and when a square resize asks for it, but sets the cells only if the width
 * has changed since the last fitting.
 */
#include "game/ui/widgets/layout/grid_base.h"

#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/layout/layout_group.h"
#include "game/core/helpers/scene_helpers.h"

namespace torvane {

TORVANE_TYPE(GridBase);

void GridBase::Describe(Archive& archive) {
  UiComponent::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _grid);
  TORVANE_FIELDS(archive, IsElementsSquared, _resizeToSquareLayout);
}

void GridBase::Awake() {
  _elements = GetTransform()->Children();
  GetRectTransform()->SizeChanged.Subscribe(this, &GridBase::FitCells);
  FitCells();
}

void GridBase::RemoveAll() {
  Helpers::DestroyAllChildren(GetTransform());
  _elements.clear();
}

const Ref<GridLayoutGroup>& GridBase::Grid() {
  if (!_grid) _grid = GetComponent<GridLayoutGroup>();
  return _grid;
}

void GridBase::FitCells() {
  // Grid() also fills `_grid`, which the lines below use directly. A count below 1 would spoil the
  // division.
  if (!_resizeToSquareLayout || !Grid() || _grid->ConstraintCount() < 1) return;
  const float width = GetRectTransform()->Size().x;
  if (std::exchange(_lastWidth, width) == width) return;
  const auto columns = static_cast<float>(_grid->ConstraintCount());
  // With a width of 1000, padding of 40 in total, 4 columns and spacing of 20, a cell gets (1000 -
  // 40 - 60) / 4 = 225.
  const float cellWidth = (width - _grid->Padding().Total(kHorizontal) - (columns - 1) * _grid->Spacing().x) / columns;
  _grid->SetCellSize({cellWidth, IsElementsSquared ? cellWidth : _grid->CellSize().y});
}

}  // namespace torvane
