#pragma once

#include "engine/base/maths/vector.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffectHelperLinks;

/// Throws the seconds that a shell has left over the ground beneath it.
void ShowShellTimer(const BaseEffectHelperLinks& links, float seconds, Vector3 position);

}  // namespace torvane
