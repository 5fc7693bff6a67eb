#pragma once

#include "game/prelude.h"

namespace torvane {

/// The player's progress in one season of the battle pass.
class BattlePassContainer : public Object {
 public:
  /// -1 when it belongs to no season.
  int CurrentBattlePassId = -1;
  int Level = 1;
  bool IsPaid = false;
  /// The levels that were bought with gems.
  int BuyLevelCount = 0;
};

}  // namespace torvane
