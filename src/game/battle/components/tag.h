#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

/// The side of a character. Also known as `TagComponent::Tag`.
enum class Tag { Player, Ally, Enemy, Neutral, None };
TORVANE_ENUM(Tag, Player, Ally, Enemy, Neutral, None);

}  // namespace torvane
