/*
 * Reads a trap root's children once and keeps the list, so the first GetCells has to follow the
 * laying of the holders.
 */
#include "game/battle/traps/trap_entity_view.h"

#include "engine/scene/transform.h"

namespace torvane {

TORVANE_TYPE(TrapEntityView);
TORVANE_TYPE(TrapRenderer);

const std::vector<Ref<Transform>>& TrapEntityView::GetCells() {
  if (!_childrenTransforms) _childrenTransforms = GetTransform()->Children();
  return *_childrenTransforms;
}

}  // namespace torvane
