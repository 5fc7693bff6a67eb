#pragma once

#include "game/prelude.h"
#include "engine/scene/component.h"

namespace torvane {

/// Marks on the ground where an attack will land.
class ZoneIndicatorView : public Component {};

}  // namespace torvane
