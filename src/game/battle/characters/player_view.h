#pragma once

#include "game/core/ecs/base_game_object_controller.h"

namespace torvane {

/// The body of the hero.
class PlayerView : public BaseGameObjectController {};

}  // namespace torvane
