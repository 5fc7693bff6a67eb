#pragma once

#include "game/prelude.h"

namespace torvane {

/// Runs the battle pass. No season is on yet.
class BattlePassManager : public Object {
 public:
  void AddTokensPerRoom() {}
};

}  // namespace torvane
