#pragma once

#include "game/prelude.h"
#include "engine/scene/component.h"

namespace torvane {

/// The bar over a character.
class HealthBar : public Component {};

}  // namespace torvane
