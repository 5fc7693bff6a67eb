#pragma once

#include "game/prelude.h"
#include "engine/base/maths/vector.h"

namespace torvane {

class BaseEffectHelperLinks;

/// Throws the seconds that a shell has left over the ground beneath it.
void ShowShellTimer(const BaseEffectHelperLinks& links, float seconds, Vector3 position);

}  // namespace torvane
