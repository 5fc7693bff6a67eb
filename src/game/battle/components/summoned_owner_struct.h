#pragma once

#include "game/prelude.h"

namespace torvane {

/// Who summoned a character. It dies with its summoner.
struct SummonedOwnerStruct {
  int OwnerEntityId = 0;
  /// The summoner's phase; -1 for the children of a projectile.
  int PhaseIndex = 0;
};

}  // namespace torvane
