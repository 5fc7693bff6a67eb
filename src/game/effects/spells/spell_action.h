#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

/// The weapon slot that is firing.
enum class SpellAction { None = -1, Fast, Heavy, Magic, Basic };
TORVANE_ENUM(SpellAction, None, Fast, Heavy, Magic, Basic);

}  // namespace torvane
