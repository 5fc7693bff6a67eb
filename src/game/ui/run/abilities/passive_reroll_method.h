#pragma once

#include "engine/serial/enum_names.h"

namespace torvane {

/// How a second offer of abilities was paid for.
enum class PassiveRerollMethod { None, Gems, RewardedVideo };
TORVANE_ENUM(PassiveRerollMethod, None, Gems, RewardedVideo);

}  // namespace torvane
