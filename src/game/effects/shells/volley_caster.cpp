/*
 * Pins a volley to the view that its caster has at the start, and refuses to go on once that view
 * changes or its owner falls.
 */
#include "game/effects/shells/volley_caster.h"

#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"

namespace torvane {

VolleyCaster::VolleyCaster(const Ref<Entity>& caster) {
  const Ref<BaseGameObjectController> view = caster ? caster->GameObjectController : nullptr;
  _viewEntityId = view ? view->EntityId : -1;
  _aliveAtStart = view && view->state == BaseGameObjectController::State::alive;
}

bool VolleyCaster::StillFires(const Ref<Entity>& caster) const {
  if (!caster) return false;
  const Ref<BaseGameObjectController>& view = caster->GameObjectController;
  if (!view || view->EntityId != _viewEntityId) return false;
  // One who had already fallen at the start is judged by his view alone.
  return !_aliveAtStart || view->state == BaseGameObjectController::State::alive;
}

}  // namespace torvane
