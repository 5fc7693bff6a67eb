#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// The bar over a character.
class HealthBar : public Component {};

}  // namespace torvane
