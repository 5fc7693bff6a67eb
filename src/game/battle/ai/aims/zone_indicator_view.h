#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Marks on the ground where an attack will land.
class ZoneIndicatorView : public Component {};

}  // namespace torvane
