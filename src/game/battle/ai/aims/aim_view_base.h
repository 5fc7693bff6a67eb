#pragma once

#include "game/prelude.h"

namespace torvane {

/// The marks that telegraph one attack of a monster.
class AimViewBase : public Object {
 public:
  void ReverseIndicatorsOrder();
  void RemoveLastIndicator();
  /// Gives every mark back to its pool.
  void ReleaseIndicators();
};

}  // namespace torvane
