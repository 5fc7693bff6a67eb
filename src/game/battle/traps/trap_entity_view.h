#pragma once

#include "game/core/ecs/base_game_object_controller.h"

namespace torvane {

/// The root object of a trap.
class TrapEntityView : public BaseGameObjectController {
 public:
  /// Its children, as they were when first asked for.
  const std::vector<Ref<Transform>>& GetCells();

 private:
  std::optional<std::vector<Ref<Transform>>> _childrenTransforms;
};

/// Marks the drawn part of a trap.
class TrapRenderer : public Component {};

}  // namespace torvane
