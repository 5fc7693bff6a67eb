#pragma once

#include "game/effects/base_effect.h"

namespace torvane {

/// Slows a character with cold.
class ChillEffect : public TickableEffect {};

}  // namespace torvane
