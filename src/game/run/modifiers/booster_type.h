/*
 * Lists the kinds of booster; the macro repeats the enum's list, so both change together.
 */
#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

enum class BoosterType { None, BoosterAttack, BoosterDefense, BoosterSupport };
TORVANE_ENUM(BoosterType, None, BoosterAttack, BoosterDefense, BoosterSupport);

}  // namespace torvane
